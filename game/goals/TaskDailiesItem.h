#pragma once
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/Delegates.h"
#include "game/config/TaskItemData.h"
#include "game/config/TaskTypes.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace grove {

class SliderProgressBars;
class TaskDailies;

// One task row of a daily or weekly page: its goal, its progress and its claim.
class TaskDailiesItem : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(TaskDailiesItem)

    TaskPageType taskType = TaskPageType::TaskDailies;
    engine::Ref<engine::Text> tx_Add;
    engine::Ref<engine::Text> tx_Name;
    engine::Ref<SliderProgressBars> progressBars;
    engine::Ref<engine::Button> btn_Claim;
    engine::Ref<engine::GameObject> go_Un_btn_Claim;
    engine::Ref<engine::GameObject> go_end;
    engine::Ref<TaskDailies> taskDailies;
    ED_1Param<TaskDailiesItem*> ED_CallbackSliderGet;
    TaskItemData taskItemData;

    // The string-table key of a task type's name.
    static const char* NameKey(TaskDailiesType type);

    void InitTask(const TaskItemData& data);
    // Shows the row's state; true when it can be claimed.
    bool UpdateItem();
    void OnClickClaim();
    // The bar at `count` of `goal`, with that text.
    static void ShowCount(SliderProgressBars* bar, int count, int goal);

    void Awake() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove
