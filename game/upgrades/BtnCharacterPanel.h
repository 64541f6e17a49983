#pragma once
#include "engine/core/Object.h"
#include "game/config/CurrencyTypes.h"
#include "game/save/Scientific.h"
#include "game/upgrades/GoldListener.h"
#include "game/upgrades/MainScreenButton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace grove {

// The main screen's character button: covered until its unlock level, then a dot while the next
// gain step is affordable; a click opens the character window.
class BtnCharacterPanel : public MainScreenButton {
  public:
    ENGINE_CLONEABLE(BtnCharacterPanel)
    BtnCharacterPanel() = default;
    BtnCharacterPanel(const BtnCharacterPanel& other);

    int unlock_level = 5;
    engine::Ref<engine::Text> tx_unlock;
    engine::Ref<engine::GameObject> go_Tips;
    engine::Ref<engine::GameObject> go_unlock;

    bool IsUnlocked() const;
    void UpdateCanUp();
    void UpdateUnlock();
    void OnClickSelf() override;
    void OnCurrencyChange(LargeNumberType type, Scientific value);

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void FollowGains();
    engine::ListenerKey playerLevelListener_{};
    engine::ListenerKey characterLevelListener_{};
    bool waitingForLevel_ = false;
    bool followingGains_ = false;
    GoldListener gold_;
};

}  // namespace grove
