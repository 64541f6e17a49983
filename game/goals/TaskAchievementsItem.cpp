/*
 * Shows one achievement series and claims its diamonds. LoadData reads the row, goal and progress
 * from TaskRules and sets the texts, the bar and the buttons; its result tells the page whether
 * the row can be claimed. OnClickClaim checks again, claims through TaskRules, starts the diamond
 * flight and calls LoadData to show what comes next.
 */
#include "game/goals/TaskAchievementsItem.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/config/AchievementsTemplate.h"
#include "game/config/SKUtilsText.h"
#include "game/config/StringTemplate.h"
#include "game/goals/AwardItem.h"
#include "game/goals/TaskDailiesItem.h"
#include "game/rules/TaskRules.h"
#include "game/save/LargeNumberController.h"
#include "game/ui/SliderProgressBars.h"
#include "game/ui/UIManager.h"
#include "game/ui/effects/ParticleFly.h"

namespace grove {

void TaskAchievementsItem::RemapRefs(const engine::CloneMap& map) {
    map.Remap(tx_Name);
    map.Remap(tx_Count);
    map.Remap(progressBars);
    map.Remap(btn_Claim);
    map.Remap(go_Un_btn_Claim);
    map.Remap(itemAward);
    map.Remap(tran_AwardList);
}

void TaskAchievementsItem::Awake() {
    if (btn_Claim) btn_Claim->onClick().Add(this, &TaskAchievementsItem::OnClickClaim);
}

bool TaskAchievementsItem::CompareTheSize() const {
    return TaskRules::CompareTheSize(achievementsType);
}

bool TaskAchievementsItem::LoadData() {
    row = TaskRules::AchievementRow(achievementsType);
    double condition = 0, progress = 0;
    // A series with no row or no goal hides itself and counts as not claimable. The object is
    // switched on again below as soon as a later call finds a goal.
    if (!row || !TaskRules::AchievementGoal(achievementsType, condition, progress)) {
        gameObject()->SetActive(false);
        return false;
    }
    gameObject()->SetActive(true);
    // A row without a name falls back to the bare goal.
    std::string format = row->name ? row->name->text : std::string("{0}");
    SliderProgressBars* bar = progressBars.get();
    bool gold = achievementsType == TaskAchievementsType::SpendGold ||
                achievementsType == TaskAchievementsType::EarnGold;
    std::string goal =
        gold ? LargeNumberController::ToText(std::string_view(row->condition)) : row->condition;
    if (engine::Text* name = tx_Name.get())
        name->text = SKUtils::Format(SKUtils::WithLineBreaks(format), goal);
    if (bar) {
        // Gold amounts are shown as a share from 0 to 1, with the text written here in short form.
        // Progress 250 of 1000 sets 0.25 and 1500 of 1000 stops at 1. A goal of 0 counts as full,
        // which also avoids dividing by zero. The text keeps the uncapped progress.
        if (gold) {
            bar->b_UpdateText = false;
            bar->MaxValue = 1;
            bar->SetValue(condition > 0 ? static_cast<float>(std::min(progress / condition, 1.0)) : 1.0f);
            if (engine::Text* text = bar->tx_Progress.get())
                text->text = LargeNumberController::ToText(std::string_view(AwardItem::DigitsOf(progress))) +
                             "/" + goal;
        } else {
            // Counts are capped at the goal: 12 of 10 is passed on as 10 of 10.
            TaskDailiesItem::ShowCount(bar, static_cast<int>(std::min(progress, condition)),
                                       static_cast<int>(condition));
        }
    }
    bool ready = progress >= condition;
    if (btn_Claim) btn_Claim->gameObject()->SetActive(ready);
    if (go_Un_btn_Claim) go_Un_btn_Claim->SetActive(!ready);
    if (engine::Text* count = tx_Count.get()) count->text = "x" + std::to_string(row->diamond);
    return ready;
}

void TaskAchievementsItem::OnClickClaim() {
    if (!CompareTheSize()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("reward");
    // The start point is taken before the claim and the LoadData at the end, which may hide the
    // button or the whole row.
    glm::vec3 from = btn_Claim ? btn_Claim->transform()->position() : transform()->position();
    int diamonds = TaskRules::ClaimAchievement(achievementsType);
    UIManager* ui = UIManager::Instance();
    engine::GameObject* top = engine::SceneManager::Find("UICanva/Canvas_Top");
    // The flight is only for show: TaskRules has already handled the claim, so a missing UIManager
    // or canvas skips just the effect.
    if (ui && top && diamonds > 0)
        ui->Open<ParticleFly>(
            "UI/Prefabs/ParticleFly_Diamond", top->transform(),
            [from, diamonds](ParticleFly* fly) {
                fly->GoldCount = diamonds;
                fly->StartPoint = from;
            },
            UIManager::OpenType::FadeIn, 0.3f);
    LoadData();
}

}  // namespace grove
