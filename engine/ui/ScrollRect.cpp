/*
 * Moves the content by pointer drags, then lets it glide or spring back in LateUpdate. OnBeginDrag
 * records where pointer and content started, and OnDrag places the content relative to that start.
 * While dragging, LateUpdate only estimates the velocity that the glide will use after OnEndDrag.
 * Both paths rely on CalculateOffset, which measures how far the content must shift to cover the
 * view again. LateUpdate ends by comparing the position with the one last seen, which is how
 * listeners learn of a move, whatever caused it.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SmoothDamp.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
// How far content moves when pulled `overStretch` beyond an edge of a view `viewSize` long.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly and stays below viewSize: a pull of 100 in a view of 200 gives about
    // 43.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}
}  // namespace

// Fields are listed by hand, so a new setting must be added here or copies will get its default.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate) {}

void ScrollRect::RemapRefs(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Of(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = viewRect();
    if (!v) return {};
    Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    glm::mat4 viewWorld = v->localToWorldMatrix();
    Bounds b{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    // Taking the extremes of all four corners gives an enclosing box even when the content is
    // rotated or scaled relative to the view.
    for (const glm::vec3& corner : c->GetWorldCorners()) {
        glm::vec2 local;
        if (!CanvasRenderer::WorldToLocal(viewWorld, glm::vec2(corner), local)) return {};
        b.min = glm::min(b.min, local);
        b.max = glm::max(b.max, local);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Bounds view = ViewBounds();
    glm::vec2 size = b.size(), centre = (b.min + b.max) * 0.5f;
    glm::vec2 excess = view.size() - size;
    for (int i = 0; i < 2; ++i)
        if (excess[i] > 0) {
            // Pads on the side away from the pivot. In a view from -50 to 50, content from -10 to
            // 50 with pivot 1 has centre 20 and excess 40; the centre becomes 0 and the top edge
            // stays at 50.
            centre[i] -= excess[i] * (c->pivot()[i] - 0.5f);
            size[i] = view.size()[i];
        }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction needed after a trial move by `delta`, zero on an axis that is locked or
// within tolerance. With the view's left edge at -100 and the content's at -80, the result is -20.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), c = ContentBounds();
    if (horizontal) {
        float minOffset = view.min.x - (c.min.x + delta.x), maxOffset = view.max.x - (c.max.x + delta.x);
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = view.min.y - (c.min.y + delta.y), maxOffset = view.max.y - (c.max.y + delta.y);
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    glm::vec2 current = c->anchoredPosition();
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    if (p != current) c->SetAnchoredPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* v = viewRect();
    if (!isActiveAndEnabled() || !content || !v) return;
    // Leaving here keeps dragging_ false, so OnDrag ignores the rest of this gesture.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, data.position, pointerStartLocal_))
        return;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* v = viewRect();
    if (!dragging_ || !isActiveAndEnabled() || !content || !v) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, data.position, local)) return;
    // Measured from the start of the drag, not from the last event, so edge corrections do not
    // build up and the content returns with the pointer.
    glm::vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        glm::vec2 viewSize = ViewBounds().size();
        // The offset has already put the content at the edge; this gives part of the overshoot
        // back. Pulled 100 past the edge of a view of 200, it ends about 43 past it.
        for (int i = 0; i < 2; ++i)
            if (offset[i] != 0) position[i] -= RubberDelta(offset[i], viewSize[i]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    // Without this, a drag cut short by disabling would still count as live afterwards and hold
    // back the glide and the spring.
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Guards the division by dt below and skips motion when no time has passed.
    if (dt > 0) {
        glm::vec2 offset = CalculateOffset({0, 0});
        if (!dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
            glm::vec2 pos = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = velocity_[axis];
                    // The spring starts from the current velocity and its speed is stored back, so
                    // a release past the edge continues smoothly.
                    pos[axis] = SmoothDamp(pos[axis], pos[axis] + offset[axis], speed, elasticity, dt);
                    if (std::abs(speed) < 1) speed = 0;
                    velocity_[axis] = speed;
                } else if (inertia) {
                    // The power makes the decay independent of frame rate: at 0.135, two steps of
                    // half a second each keep about 0.367, together 0.135.
                    velocity_[axis] *= std::pow(decelerationRate, dt);
                    // Cutting off slow speeds lets the glide end instead of fading indefinitely.
                    if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                    pos[axis] += velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0;
                }
            }
            // Corrects the stepped position before it is written, so the glide stops at the edge.
            if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
            SetContentAnchoredPosition(pos);
        }
        if (dragging_ && inertia && hasPrev_) {
            glm::vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
            // Blends towards the latest speed to smooth out jitter: a dt of 0.02 moves 20% of the
            // way, and 0.1 or more takes it over fully.
            velocity_ += (fresh - velocity_) * std::min(1.0f, dt * 10);
        }
    }
    // Must follow the velocity estimate, which needs prevPosition_ from the previous frame.
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    glm::vec2 now = content ? content->anchoredPosition() : glm::vec2(0.0f);
    if (hasPrev_ && now == prevPosition_) return;
    bool first = !hasPrev_;
    prevPosition_ = now;
    hasPrev_ = true;
    // The first call only records a starting position, so listeners are not told of a move that
    // did not happen.
    if (first) return;
    glm::vec2 value = normalizedPosition();
    onValueChanged.ForEach([&](const std::function<void(glm::vec2)>& fn) {
        World::Guard("scroll value change", nullptr, [&] { fn(value); });
    });
}

float ScrollRect::horizontalNormalizedPosition() const {
    Bounds view = ViewBounds(), c = ContentBounds();
    float hidden = c.size().x - view.size().x;
    // Nothing is hidden to scroll through, so the result is one end or the other, and the division
    // is avoided.
    if (hidden <= 0.001f) return view.min.x > c.min.x ? 1.0f : 0.0f;
    // A view from -50 to 50 over content from -100 to 200 hides 200, giving 50 / 200 = 0.25.
    return (view.min.x - c.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds view = ViewBounds(), c = ContentBounds();
    float hidden = c.size().y - view.size().y;
    if (hidden <= 0.001f) return view.min.y > c.min.y ? 1.0f : 0.0f;
    return (view.min.y - c.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

// Inverts the normalised position: 0.25 with 200 hidden and the view starting at -50 puts the
// content's start at -100. It writes to the content directly, so the horizontal and vertical
// switches do not apply.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    Bounds view = ViewBounds(), b = ContentBounds();
    float hidden = b.size()[axis] - view.size()[axis];
    float targetMin = view.min[axis] - value * hidden;
    glm::vec2 pos = c->anchoredPosition();
    float next = pos[axis] + targetMin - b.min[axis];
    if (std::abs(next - pos[axis]) > 0.01f) {
        pos[axis] = next;
        c->SetAnchoredPosition(pos);
        // Stops the glide on this axis, which would otherwise carry the content away from the
        // position just set.
        velocity_[axis] = 0;
    }
}

}  // namespace engine
