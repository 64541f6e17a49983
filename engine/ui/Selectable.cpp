/*
 * Tints a widget's graphic from its pointer and selection state, and runs a button's listeners.
 * The event handlers change a flag and call UpdateVisual, which asks IsInteractable first and then
 * picks one colour. IsInteractable walks a cached list of canvas groups, rebuilt when the global
 * reparent or lifetime counter moves. LateUpdate compares such counters to catch changes above
 * that send no event here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::RemapRefs(const CloneMap& map) {
    map.Remap(targetGraphic);
}

void Selectable::Awake() {
    if (!targetGraphic.WasSet()) targetGraphic = GetComponent<Graphic>();
    UpdateVisual();
}

void Selectable::OnEnable() {
    UpdateVisual();
}

void Selectable::LateUpdate() {
    // The pointer's and the selection's events update the tint as they come; only the groups
    // above can change what it should be without telling this selectable.
    if (gatesShown_ == CanvasGroup::gateChanges() && groupsReparents_ == Transform::reparentCount()) return;
    UpdateVisual();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Drops a press in progress, so switching back on under a held finger does not show the
    // pressed colour. The inside and selected flags stay.
    if (!on) pointerDown_ = false;
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // The groups of the interface's tree above it, up to its topmost rectangle, as drawing and
    // touches apply them: what lies above (a world object holding a canvas) is not the interface's.
    if (groupsReparents_ != Transform::reparentCount() || groupsLifetimes_ != CanvasGroup::lifetimes()) {
        groupsAbove_.clear();
        size_t inRects = 0;
        for (const Transform* t = transform(); t; t = t->parent()) {
            t->gameObject()->ForEachComponent<CanvasGroup>(
                [this](CanvasGroup* group) { groupsAbove_.push_back(group); });
            // Counted after this object's groups are added, so those on the topmost rectangle are
            // kept. With one group on each of two rectangles and a third on a plain object above,
            // inRects ends at 2 and the resize drops the third.
            if (t->hasRect()) inRects = groupsAbove_.size();
        }
        groupsAbove_.resize(inRects);
        groupsReparents_ = Transform::reparentCount();
        groupsLifetimes_ = CanvasGroup::lifetimes();
    }
    // Nearest group first. A disabled group has no say, and interactable() is tested before
    // ignoreParentGroups(), so a group that blocks does so even when it ignores its parents.
    for (const CanvasGroup* group : groupsAbove_) {
        if (!group->enabled()) continue;
        if (!group->interactable()) return false;
        if (group->ignoreParentGroups()) return true;
    }
    return true;
}

void Selectable::UpdateVisual() {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = !IsInteractable() ? colors.disabledColor
              : IsPressed()     ? colors.pressedColor
              : pointerInside_  ? colors.highlightedColor
              : selected_       ? colors.selectedColor
                                : colors.normalColor;
    float m = colors.colorMultiplier;
    // Only the upper end is capped: a multiplier of 2 takes 0.4 to 0.8 and 0.78 to 1. Alpha is
    // scaled too.
    g->SetTint(
        {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)});
    gatesShown_ = CanvasGroup::gateChanges();
}

void Selectable::OnDisable() {
    // OnEnable tints from these flags, so one left set would show a press or hover from before the
    // disable.
    pointerDown_ = pointerInside_ = selected_ = false;
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint)
        g->SetTint(colors.normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    EventSystem::SetSelectedGameObject(gameObject());
    pointerDown_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a press ends even if a group closed meanwhile.
    pointerDown_ = false;
    UpdateVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisual();
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    UpdateVisual();
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    UpdateVisual();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Kept locally: a listener may destroy this button.
    auto listeners = onClick_;
    // Built before the listeners run, because one may destroy the game object whose name this is;
    // the guard reads the string on each call.
    std::string what = "click of button \"" + gameObject()->name() + "\"";
    listeners->ForEach([&](const std::function<void()>& fn) { World::Guard(what.c_str(), nullptr, fn); });
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace engine
