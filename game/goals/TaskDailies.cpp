/*
 * Fills a page of timed tasks and keeps its rows, points bar and chests in step with what
 * TaskRules stores. Init hands each row and chest its data and hooks their callbacks. Each
 * successful claim then comes back to UpdateTaskAward, which reads the state again and repaints
 * the whole page. Init has to run before the first refresh, because rows and chests look up their
 * state by the type and index it gives them.
 */
#include "game/goals/TaskDailies.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/base/TimeManager.h"
#include "game/config/SKUtilsText.h"
#include "game/goals/TaskAward.h"
#include "game/goals/TaskDailiesItem.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/TaskRules.h"
#include "game/ui/SliderProgressBars.h"

namespace grove {

void TaskDailies::RemapRefs(const engine::CloneMap& map) {
    map.Remap(slider);
    map.Remap(tx_RestTime);
    for (auto& r : taskAwardDatas) map.Remap(r);
    for (auto& r : taskDailiesItems) map.Remap(r);
    map.Remap(go_Tips);
    map.Remap(ps_cup);
}

// Each list is gathered only while it is empty, so lists set by content are kept and repeated
// calls add no duplicates. The order of a list matters: Init pairs entry i with task or chest i.
void TaskDailies::LoadState() {
    if (taskDailiesItems.empty())
        for (TaskDailiesItem* item : gameObject()->GetComponentsInChildren<TaskDailiesItem>(true))
            taskDailiesItems.emplace_back(item);
    if (taskAwardDatas.empty())
        for (TaskAward* award : gameObject()->GetComponentsInChildren<TaskAward>(true))
            taskAwardDatas.emplace_back(award);
}

void TaskDailies::Init() {
    LoadState();
    const auto& tasks = TaskRules::Tasks(taskType);
    for (size_t i = 0; i < taskDailiesItems.size(); ++i) {
        TaskDailiesItem* item = taskDailiesItems[i].get();
        if (!item) continue;
        // The type must be set before InitTask, which ends in UpdateItem and reads progress for
        // that type.
        item->taskType = taskType;
        item->taskDailies = this;
        if (i < tasks.size()) {
            item->InitTask(tasks[i]);
            item->gameObject()->SetActive(true);
        }
        // Removing first keeps a single subscription when Init runs again; otherwise one claim
        // would refresh the page twice.
        item->ED_CallbackSliderGet.Remove(this, &TaskDailies::CallbackSliderGet);
        item->ED_CallbackSliderGet.Add(this, &TaskDailies::CallbackSliderGet);
    }
    std::vector<AwardsData> boxes = TaskRules::PreparedBoxes(taskType, PlayerLevelManager::GetPlayerLevel());
    for (size_t i = 0; i < taskAwardDatas.size(); ++i) {
        TaskAward* award = taskAwardDatas[i].get();
        if (!award) continue;
        // A chest without data stays out of sight.
        award->gameObject()->SetActive(i < boxes.size());
        if (i >= boxes.size()) continue;
        // UpdateTaskAward asks for the chest's state by this index, so it is set before the
        // refresh at the end.
        award->index = static_cast<int>(i);
        award->Init(boxes[i]);
        award->ED_CallbackAwardGet.Remove(this, &TaskDailies::CallbackAwardGet);
        award->ED_CallbackAwardGet.Add(this, &TaskDailies::CallbackAwardGet);
    }
    UpdateTaskAward();
}

void TaskDailies::UpdateTaskAward() {
    i_Slider = TaskRules::Points(taskType);
    i_GetBox = TaskRules::BoxesClaimed(taskType);
    if (SliderProgressBars* bar = slider.get()) {
        bar->MaxValue = 100;
        // The bar stops at 100 while i_Slider keeps the real total: 130 points show as a full bar.
        bar->SetValue(static_cast<float>(std::min(i_Slider, 100)));
    }
    bool tips = false;
    for (auto& ref : taskAwardDatas) {
        TaskAward* award = ref.get();
        // A hidden chest got no index from Init, so its state is not asked for.
        if (!award || !award->gameObject()->activeSelf()) continue;
        switch (TaskRules::StateOf(taskType, award->index)) {
            case TaskRules::ChestState::Locked:
                award->SetStateType(TaskAward::StateType::SetUnGet);
                break;
            case TaskRules::ChestState::Claimed:
                award->SetStateType(TaskAward::StateType::SetEnd);
                break;
            case TaskRules::ChestState::Claimable:
                award->SetStateType(TaskAward::StateType::SetCanGet);
                tips = true;
                break;
        }
    }
    // UpdateItem stands left of the || so that it runs for each active row. The other way round, a
    // tip already lit would short-circuit the call and leave the remaining rows stale.
    for (auto& ref : taskDailiesItems)
        if (TaskDailiesItem* item = ref.get(); item && item->gameObject()->activeSelf())
            tips = item->UpdateItem() || tips;
    if (go_Tips) go_Tips->SetActive(tips);
}

void TaskDailies::CallbackAwardGet(TaskAward* award) {
    // ClaimChest decides: when it refuses, there is no sound, no award and no repaint.
    if (!award || !TaskRules::ClaimChest(taskType, award->index)) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("reward");
    award->DoGetAward();
    UpdateTaskAward();
}

// The whole page is read again, not just the row, since the bar, the chests and the tip are shared
// by all rows.
void TaskDailies::CallbackSliderGet(TaskDailiesItem*) {
    UpdateTaskAward();
}

void TaskDailies::PlayCup(glm::vec3 position, int count) {
    engine::ParticleSystem* cup = ps_cup.get();
    if (!cup || count <= 0) return;
    // The system is moved before it emits, so the new particles start at the given point.
    cup->transform()->SetPosition(position);
    cup->Emit(count);
}

void TaskDailies::Update() {
    TimeManager* timers = TimeManager::Instance();
    if (!timers || !tx_RestTime) return;
    // The type's name selects both the text key and the timer, so the two must use the same page
    // names.
    std::string page = EnumString(taskType);
    SKUtils::SetTimeText(tx_RestTime.get(), SKUtils::TempText("@UITime_" + page),
                         timers->GetRemainTime(page).count());
}

}  // namespace grove
