#pragma once
#include "engine/core/Object.h"
#include "game/config/CurrencyTypes.h"
#include "game/save/Scientific.h"
#include "game/upgrades/GoldListener.h"
#include "game/upgrades/MainScreenButton.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace grove {

// The main screen's upgrade button: a red dot while some material upgrade is affordable; a
// click opens the upgrade window. At tutorial step 2 the map's level-up points the hand at it.
class BtnUpgradePanel : public MainScreenButton {
  public:
    ENGINE_CLONEABLE(BtnUpgradePanel)
    BtnUpgradePanel() = default;
    BtnUpgradePanel(const BtnUpgradePanel& other) : MainScreenButton(other), go_Tips(other.go_Tips) {}

    static inline engine::Ref<BtnUpgradePanel> Instance{};

    engine::Ref<engine::GameObject> go_Tips;

    void UpdateCanUp();
    void DoGuide();
    void OnClickSelf() override;
    void OnCurrencyChange(LargeNumberType type, Scientific value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    engine::ListenerKey levelListener_{};
    bool listening_ = false;
    GoldListener gold_;
};

}  // namespace grove
