#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/config/TaskTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace grove {

class TaskAchievementsItem;

// The achievements page: one row per series, made from the row template on first refresh.
class TaskAchievements : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(TaskAchievements)

    TaskPageType taskType = TaskPageType::TaskAchievements;
    engine::Ref<engine::Transform> tran_List;
    engine::Ref<engine::GameObject> modelItem;
    engine::Ref<engine::GameObject> go_Tips;
    std::vector<engine::Ref<TaskAchievementsItem>> items;

    void Init();
    void UpdateTaskAward();
    void DoDestroy();

    void OnDestroy() override { DoDestroy(); }
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    engine::ListenerKey levelListener_{};
    bool subscribed_ = false;
};

}  // namespace grove
