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

    // Counts the groups made (copies included) and destroyed: a list of groups found above an
    // object holds while neither this count nor the hierarchy's parents change.
    static unsigned long long lifetimes() { return Lifetime::count; }

  private:
    struct Lifetime {
        Lifetime() { ++count; }
        Lifetime(const Lifetime&) { ++count; }
        Lifetime& operator=(const Lifetime&) = default;
        ~Lifetime() { ++count; }
        static inline unsigned long long count = 0;
    };
    Lifetime lifetime_;
};

}  // namespace engine
