#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/config/TaskTypes.h"
#include "game/ui/UITool.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace grove {

class TaskAchievements;
class TaskDailies;

// The task window: the daily, weekly and achievements tabs. While it is open it follows every
// change of task progress.
class TaskPanel : public UITool {
  public:
    ENGINE_CLONEABLE(TaskPanel)
    TaskPanel() = default;
    TaskPanel(const TaskPanel& other) = default;

    static inline engine::Ref<TaskPanel> Instance{};

    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::ToggleGroup> toggleGroup;
    engine::Ref<engine::GameObject> go_Dailies;
    engine::Ref<engine::GameObject> go_Weekies;
    engine::Ref<engine::GameObject> go_Achievements;
    engine::Ref<TaskDailies> taskDailies;
    engine::Ref<TaskDailies> taskWeekies;
    engine::Ref<TaskAchievements> taskAchievements;

    void OnToggleChange();
    void OnClickClose();
    // Refreshes the page after a change of its progress.
    void Refresh(TaskPageType page);

    void SuperOnAwake() override;
    void SuperOnStart() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    engine::ListenerKey progressListener_{};
    bool subscribed_ = false;
};

}  // namespace grove
