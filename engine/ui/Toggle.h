#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch flipped by a tap; its graphic (a check mark) shows while it is on. In a group
// turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Toggle() = default;
    ENGINE_CLONEABLE(Toggle)

    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnPointerClick(PointerEventData& data) override;
    void RemapRefs(const CloneMap& map) override;

    // A copy keeps the state and group but no listeners.
    Toggle(const Toggle& other)
        : Selectable(other), graphic(other.graphic), isOn_(other.isOn_), group_(other.group_) {}

  private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on (exactly one unless switching all off is allowed).
class ToggleGroup : public Behaviour {
  public:
    ENGINE_CLONEABLE(ToggleGroup)
    bool allowSwitchOff = false;

    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns the first toggle on when none is and switching off is not allowed.
    void EnsureValidState();
    void Start() override { EnsureValidState(); }

    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : Behaviour(other), allowSwitchOff(other.allowSwitchOff) {}

  private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
