#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/config/TaskTypes.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace grove {

class SliderProgressBars;
struct AchievementsTemplate;

// One achievement series: the goal of its current level, the progress and the diamond claim.
class TaskAchievementsItem : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(TaskAchievementsItem)

    engine::Ref<engine::Text> tx_Name;
    engine::Ref<engine::Text> tx_Count;
    engine::Ref<SliderProgressBars> progressBars;
    engine::Ref<engine::Button> btn_Claim;
    engine::Ref<engine::GameObject> go_Un_btn_Claim;
    engine::Ref<engine::GameObject> itemAward;
    engine::Ref<engine::Transform> tran_AwardList;
    TaskPageType taskType = TaskPageType::TaskAchievements;
    TaskAchievementsType achievementsType = TaskAchievementsType::SpendGold;
    std::shared_ptr<AchievementsTemplate> row;

    // Shows the current level; hides the row of a finished series. True when claimable.
    bool LoadData();
    bool CompareTheSize() const;
    void OnClickClaim();

    void Awake() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove
