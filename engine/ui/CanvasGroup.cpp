/*
 * Both setters count a gate change only when the value differs, so repeated calls leave cached
 * selectable states valid.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

void CanvasGroup::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    ++gateChanges_;
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    ++gateChanges_;
}

}  // namespace engine
