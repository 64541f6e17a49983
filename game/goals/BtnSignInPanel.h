#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace grove {

class SignInPanel;

// The main-screen button of the sign-in window: it unlocks with the player level, counts the
// sign-in days (also at midnight while the game runs) and shows a dot when a reward waits.
class BtnSignInPanel : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(BtnSignInPanel)

    static inline engine::Ref<BtnSignInPanel> Instance{};

    int unlock_level = 12;
    engine::Ref<engine::GameObject> go_Tips;
    engine::Ref<engine::Button> btn_self;
    // The open sign-in window, if any.
    engine::Ref<SignInPanel> equipPanel;

    void NextDay();
    void UpdateUnlock();
    void UpdateTips();
    void OnClickSelf();
    void OnClosePanel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void StartCounting();
    engine::ListenerKey levelListener_{};
    engine::ListenerKey timerListener_{};
    bool waitingForLevel_ = false;
    bool counting_ = false;
};

}  // namespace grove
