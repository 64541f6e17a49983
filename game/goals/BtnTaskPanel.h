#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/config/TaskTypes.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace grove {

// The main-screen button of the task window: it unlocks with the player level, shows a dot when
// anything can be claimed and drives the daily and weekly resets while the game runs.
class BtnTaskPanel : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(BtnTaskPanel)

    static inline engine::Ref<BtnTaskPanel> Instance{};

    int unlock_level = 17;
    engine::Ref<engine::GameObject> go_Tips;
    engine::Ref<engine::Button> btn_self;

    void UpdateUnlock();
    void InitButton();
    void InitTaskDailiesTime();
    void InitTaskWeekiesTime();
    void UpdateTips();
    void OnClickSelf();
    void OnClosePanel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    struct Subscription {
        int kind;  // 0 archive family, 1 countdown, 2 task progress
        int family;
        std::string key;
        engine::ListenerKey listener;
    };
    std::vector<Subscription> subscriptions_;
    engine::ListenerKey levelListener_{};
    bool waitingForLevel_ = false;
    bool initialised_ = false;
    // Counters change in bursts (one pickup moves several), so the dot is worked out once, at
    // the end of the frame in which any of them changed.
    bool tipsStale_ = false;
    void MarkTipsStale();
};

}  // namespace grove
