#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Fades and gates a whole subtree: alpha multiplies into every graphic below; interactable and
// blocksRaycasts switch off touches below. Nested groups multiply (and AND) unless a group
// ignores its parents.
class CanvasGroup : public Behaviour {
  public:
    ENGINE_CLONEABLE(CanvasGroup)
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
