/*
 * Fills the achievements page with one row per series and shows the tips mark when at least one
 * row can be claimed. Init refreshes the page and subscribes to level changes in the save, which
 * then run the same refresh until DoDestroy unsubscribes.
 */
#include "game/goals/TaskAchievements.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/goals/TaskAchievementsItem.h"
#include "game/save/Archives.h"

namespace grove {

void TaskAchievements::RemapRefs(const engine::CloneMap& map) {
    map.Remap(tran_List);
    map.Remap(modelItem);
    map.Remap(go_Tips);
    for (auto& r : items) map.Remap(r);
}

// May be called again: the refresh runs each time, the subscription is made once.
void TaskAchievements::Init() {
    UpdateTaskAward();
    if (subscribed_) return;
    levelListener_ = Archives::AddCallback(ArchivesType::TaskAchievementsLevel,
                                           Listener(this, &TaskAchievements::UpdateTaskAward));
    subscribed_ = true;
}

void TaskAchievements::DoDestroy() {
    if (subscribed_) Archives::RemoveCallback(ArchivesType::TaskAchievementsLevel, levelListener_);
    subscribed_ = false;
}

void TaskAchievements::UpdateTaskAward() {
    // Rows are made only while the list is empty; later refreshes reuse them.
    if (items.empty() && modelItem && tran_List) {
        modelItem->SetActive(false);
        for (int t = 0; t < static_cast<int>(TaskAchievementsType::End); ++t) {
            engine::GameObject* go = engine::Instantiate(modelItem.get(), tran_List.get());
            auto* item = go->GetComponent<TaskAchievementsItem>();
            if (!item) item = go->AddComponent<TaskAchievementsItem>();
            item->taskType = taskType;
            item->achievementsType = static_cast<TaskAchievementsType>(t);
            go->SetActive(true);
            items.emplace_back(item);
        }
    }
    bool tips = false;
    // LoadData stands left of the "or" so that it runs for each row. The other way round, rows
    // after the first claimable one would not be refreshed.
    for (auto& ref : items)
        if (TaskAchievementsItem* item = ref.get()) tips = item->LoadData() || tips;
    if (go_Tips) go_Tips->SetActive(tips);
}

}  // namespace grove
