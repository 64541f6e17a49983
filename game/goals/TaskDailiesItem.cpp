/*
 * Shows a task's progress against its goal and lets the player claim it. InitTask stores the task
 * and writes the texts that stay fixed, while UpdateItem repaints the changing part from
 * TaskProgress. A click claims through TaskRules first and only then tells the subscribers and
 * plays the effects. The row's taskType must be set before InitTask, as progress and claims are
 * looked up with it.
 */
#include "game/goals/TaskDailiesItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/config/SKUtilsText.h"
#include "game/goals/TaskDailies.h"
#include "game/rules/TaskProgress.h"
#include "game/rules/TaskRules.h"
#include "game/ui/SliderProgressBars.h"

namespace grove {

void TaskDailiesItem::RemapRefs(const engine::CloneMap& map) {
    map.Remap(tx_Add);
    map.Remap(tx_Name);
    map.Remap(progressBars);
    map.Remap(btn_Claim);
    map.Remap(go_Un_btn_Claim);
    map.Remap(go_end);
    map.Remap(taskDailies);
}

// The keys do not all follow the enum names (UpgradeEquip reads "@Task_UpgradeItems"), so they are
// listed instead of built.
const char* TaskDailiesItem::NameKey(TaskDailiesType type) {
    switch (type) {
        case TaskDailiesType::UpgradeMaterials:
            return "@Task_UpgradeMaterials";
        case TaskDailiesType::CompleteOrders:
            return "@Task_CompleteOrders";
        case TaskDailiesType::HarvestMaterials:
            return "@Task_HarvestMaterials";
        case TaskDailiesType::UpgradeEquip:
            return "@Task_UpgradeItems";
        case TaskDailiesType::LevelUp:
            return "@Task_LevelUp";
        case TaskDailiesType::OpenTheGameTimes:
            return "@Task_OpenTheGame";
        default:
            return "";
    }
}

void TaskDailiesItem::ShowCount(SliderProgressBars* bar, int count, int goal) {
    if (!bar) return;
    // The bar's own text shows a percentage for a goal of 1; the row always shows counts.
    bar->b_UpdateText = false;
    // A goal of 0 still gets a maximum of 1, which keeps the bar's range from being empty; the
    // text shows the goal as it is.
    bar->MaxValue = static_cast<float>(std::max(goal, 1));
    bar->SetValue(static_cast<float>(count));
    if (engine::Text* text = bar->tx_Progress.get())
        text->text = std::to_string(count) + "/" + std::to_string(goal);
}

void TaskDailiesItem::Awake() {
    // Hooked here and not in InitTask, so giving the row another task does not add a second click
    // handler.
    if (btn_Claim) btn_Claim->onClick().Add(this, &TaskDailiesItem::OnClickClaim);
}

void TaskDailiesItem::InitTask(const TaskItemData& data) {
    taskItemData = data;
    if (engine::Text* add = tx_Add.get()) add->text = "+" + std::to_string(data.i_Award);
    SKUtils::SetTextTempFormat(tx_Name.get(), NameKey(data.taskDailiesType), data.i_Condition);
    if (SliderProgressBars* bar = progressBars.get())
        bar->MaxValue = static_cast<float>(std::max(data.i_Condition, 1));
    UpdateItem();
}

bool TaskDailiesItem::UpdateItem() {
    auto show = [](engine::GameObject* go, bool on) {
        if (go) go->SetActive(on);
    };
    engine::GameObject* claim = btn_Claim ? btn_Claim->gameObject() : nullptr;
    SliderProgressBars* bar = progressBars.get();
    const int goal = taskItemData.i_Condition;
    // Claimed is tested first, because the stored count would otherwise show the row as claimable
    // again. The row reads goal of goal, such as 5/5, and returns false so that it does not light
    // the page's tip.
    if (TaskProgress::IsClaimed(taskType, taskItemData.key)) {
        show(claim, false);
        show(go_Un_btn_Claim.get(), false);
        show(go_end.get(), true);
        ShowCount(bar, goal, goal);
        return false;
    }
    int count = TaskProgress::GetTaskProgress(taskType, taskItemData.taskDailiesType);
    // Only the display is capped: 7 of 5 reads 5/5.
    ShowCount(bar, std::min(count, goal), goal);
    show(go_end.get(), false);
    bool ready = count >= taskItemData.i_Condition;
    show(claim, ready);
    show(go_Un_btn_Claim.get(), !ready);
    return ready;
}

void TaskDailiesItem::OnClickClaim() {
    // A refused claim leaves the row untouched and tells nobody.
    if (!TaskRules::ClaimTask(taskType, taskItemData)) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("reward");
    // The page refreshes inside this call, so its bar and chests already count the claim when the
    // particles start.
    ED_CallbackSliderGet.Invoke(this);
    if (TaskDailies* page = taskDailies.get(); page && btn_Claim)
        page->PlayCup(btn_Claim->transform()->position(), taskItemData.i_Award);
    // Repaints the row even when no page is subscribed.
    UpdateItem();
}

}  // namespace grove
