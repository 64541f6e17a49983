#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/Delegates.h"
#include "game/config/AwardsData.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace grove {

class AwardItem;

// One chest on an activity bar or on the sign-in bar: its threshold, its rewards, its contents
// pop-up and its claim button. The owner decides whether a claim pays.
class TaskAward : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(TaskAward)

    enum class StateType { SetUnGet = 0, SetCanGet = 1, SetEnd = 2 };

    // Found by name among the children when not set.
    engine::Ref<engine::Text> tx_slider;
    engine::Ref<engine::GameObject> go_tips;
    engine::Ref<engine::GameObject> go_check;
    engine::Ref<engine::Button> btn_get;
    engine::Ref<engine::Button> btn_un;
    engine::Ref<engine::Transform> tran_AwardList;
    engine::Ref<engine::GameObject> awardItem;

    std::string str_AwardKey;
    AwardsData awardsData;
    // The chest's place on its bar.
    int index = 0;
    StateType stateType = StateType::SetUnGet;
    ED_1Param<TaskAward*> ED_CallbackAwardGet;
    std::vector<engine::Ref<AwardItem>> awardItems;

    // Shows the threshold and replaces the reward items by those of `data`.
    void Init(const AwardsData& data);
    void SetStateType(StateType state);
    void OnClickGet();
    // Pops the contents up for 3 s.
    void OnClickUn();
    // Pays every reward item.
    void DoGetAward();

    void LoadState() override;
    void Awake() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove
