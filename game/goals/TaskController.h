#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "game/config/TaskData.h"
#include "game/ui/UITool.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace grove {

class TaskItem;

// The order board: one card per slot, refilled as orders are handed in. The open orders are
// saved under "TaskDatas" in slot order; an order handed in is replaced in that list at the tap,
// while its card still drives off.
class TaskController : public UITool {
  public:
    ENGINE_CLONEABLE(TaskController)
    TaskController() = default;
    TaskController(const TaskController& other);

    static constexpr const char* key_TaskData = "TaskDatas";
    // A new card hops to its slot this high, in card heights.
    static constexpr float kJumpHeight = 0.4f;
    // A removed card slides this far left while it is squashed.
    static constexpr float kRemoveShift = 73.5f;

    // Set by content.
    engine::Ref<engine::GameObject> taskItem;
    engine::Ref<engine::Transform> tran_CreatePoint;
    std::vector<engine::Ref<engine::Transform>> lis_TaskPoint;

    std::vector<engine::Ref<TaskItem>> lis_TaskItems;
    std::vector<TaskData> lis_TaskDatas;

    void SuperOnStart() override;
    void InitLoadTask();
    void UpdateTask();
    TaskItem* CreateTaskItem(const TaskData& data);
    void TaskGetAward(TaskItem* item);
    // A card was handed in: its order leaves the saved list and a new one takes its place.
    void TaskHandIn(TaskItem* item);

    // The saved orders that can still be shown (a vehicle and materials that exist).
    std::vector<TaskData> LoadSaved() const;
    // An order that names what the tables hold; the others are dropped on load.
    static bool Usable(const TaskData& data);

    void RemapRefs(const engine::CloneMap& map) override;

  private:
    int SlotCount() const { return static_cast<int>(lis_TaskPoint.size()); }
    // Cards still showing an open order (not handing in), in slot order.
    std::vector<TaskItem*> OpenCards() const;
    void TopUpOrders();
    static float CardHeight(const TaskItem& card);
    // Where `point` is in the card's parent (its own local position when they share the parent,
    // so the layout of the screen does not matter).
    static glm::vec3 LocalPointOf(const TaskItem& card, const engine::Transform& point);
    void Save() const;
};

}  // namespace grove
