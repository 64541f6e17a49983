/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. A press or
 * drag becomes a fraction of the area's length in UpdateDrag, then a value in SetNormalizedValue,
 * and ends in Set, which clamps, stores, redraws and tells the listeners. Code that sets the value
 * joins the same path at Set.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
int AxisOf(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
}  // namespace

void Slider::RemapRefs(const CloneMap& map) {
    Selectable::RemapRefs(map);
    map.Remap(fillRect);
    map.Remap(handleRect);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below, so it counts as 0.
    if (std::abs(maxValue - minValue) < 1e-9f) return 0.0f;
    // A range running downwards works too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // The range and direction are public fields and may have changed since the last call, so the
    // parts are placed again even for an equal value; listeners are not told.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify)
        onValueChanged.ForEach([&](const std::function<void(float)>& fn) {
            World::Guard("slider value change", nullptr, [&] { fn(v); });
        });
}

void Slider::UpdateVisuals() {
    int axis = AxisOf(direction);
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 amin(0, 0), amax(1, 1);
        // At t = 0.25 the fill spans 0 to 0.25 of the axis, or 0.75 to 1 when reversed.
        if (Reversed(direction))
            amin[axis] = 1 - t;
        else
            amax[axis] = t;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 amin(0, 0), amax(1, 1);
        amin[axis] = amax[axis] = Reversed(direction) ? 1 - t : t;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = handleRect ? handleRect->parentRect() : fillRect ? fillRect->parentRect() : nullptr;
    if (!area) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, local)) return;
    int axis = AxisOf(direction);
    Rect r = area->rect();
    float size = r.size()[axis];
    if (size <= 0) return;
    // With the area starting at -100 and 200 long, a local position of -50 gives 0.25, or 0.75
    // once reversed. A finger beyond either end holds the slider at that end.
    float t = std::clamp((local[axis] - r.min()[axis]) / size, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The base handler returns nothing to say it refused the press, so the test is made again
    // here.
    if (IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) UpdateDrag(data);
}

}  // namespace engine
