#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/base/Delegates.h"

namespace engine {
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace grove {

// A row of exclusive toggles built by a factory; choosing one raises its index (the toggle
// objects are named by their index).
class UGUIToggleGroup : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(UGUIToggleGroup)
    UGUIToggleGroup() = default;
    UGUIToggleGroup(const UGUIToggleGroup& other)
        : engine::Behaviour(other), sToggleGroup(other.sToggleGroup) {}

    std::vector<engine::Ref<engine::Toggle>> lis_Item;
    std::function<engine::GameObject*(int)> mFun_InstantiateItem;
    int i_ToggleCount = 0;
    engine::Ref<engine::ToggleGroup> sToggleGroup;
    ED_Void_I ED_OnChangeToggle;

    void SetToggleCount(int count, int num, std::function<engine::GameObject*(int)> factory);
    // Every toggle off (notifying), then item `num` on when it exists.
    void ActiveToggle(int num);

    void Awake() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void Rebuild();
    void OnToggleChanged(bool isOn);
};

}  // namespace grove
