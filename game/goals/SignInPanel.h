#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/config/AwardsData.h"
#include "game/rules/SignInRules.h"
#include "game/save/Archives.h"
#include "game/ui/UITool.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace grove {

class AwardItem;
class SliderProgressBars;
class TaskAward;

// The sign-in window: seven day buttons (today's claimable once per sign-in day), the milestone
// bar of the ten-day cycle with its chests, and the time left until the next midnight.
class SignInPanel : public UITool {
  public:
    ENGINE_CLONEABLE(SignInPanel)
    SignInPanel() = default;
    SignInPanel(const SignInPanel& other) = default;

    static constexpr const char* ALREADY = SignInRules::ALREADY;
    static constexpr const char* DAY = SignInRules::DAY;
    static constexpr const char* SIGNINCANGET = SignInRules::SIGNINCANGET;

    // One day button.
    struct ButtonData {
        engine::Ref<engine::Button> btn;
        AwardsData awardsData;
        engine::Ref<engine::GameObject> go_Signin;
        engine::Ref<engine::GameObject> go_tips;
        std::vector<engine::Ref<AwardItem>> awardItems;
        // Pays today's reward when it is claimable.
        void OnClickBtn();
    };

    ArchivesType taskType = ArchivesType::SignIn;
    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Text> tx_Day;
    engine::Ref<engine::Text> tx_RestTime;
    engine::Ref<engine::GameObject> go_list;
    engine::Ref<engine::GameObject> awardItem;
    engine::Ref<SliderProgressBars> progressBars;
    std::vector<engine::Ref<TaskAward>> lis_TaskAward;
    std::vector<ButtonData> btn_Days;

    void UpdateSignInState();
    void CallbackAwardGet(TaskAward* award);
    void OnClickClose();

    void SuperOnAwake() override;
    void SuperOnStart() override;
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove
