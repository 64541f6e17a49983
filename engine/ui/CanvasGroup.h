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
    bool blocksRaycasts = true;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    // Counts the groups made (copies included) and destroyed: a list of groups found above an
    // object holds while neither this count nor the hierarchy's parents change.
    static unsigned long long lifetimes() { return Lifetime::count; }
    // Counts the changes to whether any group lets the selectables below it be used: its
    // interactable and ignore-parents settings, and its being enabled or disabled (which a group
    // made or destroyed among active objects is too). What a selectable shows holds while neither
    // this count nor the hierarchy's parents change.
    static unsigned long long gateChanges() { return gateChanges_; }

    void OnEnable() override { ++gateChanges_; }
    void OnDisable() override { ++gateChanges_; }

  private:
    bool interactable_ = true;
    bool ignoreParentGroups_ = false;
    static inline unsigned long long gateChanges_ = 0;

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
