#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/config/TaskTypes.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace grove {

class SliderProgressBars;
class TaskAward;
class TaskDailiesItem;

// A daily or weekly page: its task rows, its activity bar with the chests, and the time left
// until its reset.
class TaskDailies : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(TaskDailies)

    TaskPageType taskType = TaskPageType::TaskDailies;
    engine::Ref<SliderProgressBars> slider;
    engine::Ref<engine::Text> tx_RestTime;
    std::vector<engine::Ref<TaskAward>> taskAwardDatas;
    std::vector<engine::Ref<TaskDailiesItem>> taskDailiesItems;
    engine::Ref<engine::GameObject> go_Tips;
    engine::Ref<engine::ParticleSystem> ps_cup;
    int i_Slider = 0;
    int i_GetBox = 0;

    void Init();
    void UpdateTaskAward();
    void CallbackAwardGet(TaskAward* award);
    void CallbackSliderGet(TaskDailiesItem* item);
    // `count` activity particles from `position`.
    void PlayCup(glm::vec3 position, int count);

    // The page's rows and chests, gathered from its children when not set.
    void LoadState() override;
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove
