/*
 * Turns added experience into level-ups and draws the level badge. AddExp stores the experience
 * first, then either caps it at the top level or hands over to AddLevel when the need is reached.
 * AddLevel raises the level, pays the reward, opens the window and clears the experience, in that
 * order. Both are static and work on the archives, reaching the badge through Instance only to
 * redraw it.
 */
#include "game/goals/LevelPanel.h"

#include <algorithm>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/goals/LevelUpPanel.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/TaskProgress.h"
#include "game/save/Archives.h"
#include "game/ui/SliderProgressBars.h"
#include "game/ui/UIManager.h"

namespace grove {

void LevelPanel::RemapRefs(const engine::CloneMap& map) {
    map.Remap(tx_level);
    map.Remap(progressBars);
}

void LevelPanel::Awake() {
    Instance = this;
    // Draws the current state at once; the callback registered next covers later level changes.
    // Experience has no listener here, so AddExp and AddLevel push it to the bar themselves.
    UpdateLevel();
    levelListener_ =
        Archives::AddCallback(ArchivesType::PlayerLevel, Listener(this, &LevelPanel::UpdateLevel));
    subscribed_ = true;
}

void LevelPanel::OnDestroy() {
    if (subscribed_) Archives::RemoveCallback(ArchivesType::PlayerLevel, levelListener_);
    subscribed_ = false;
    if (Instance.get() == this) Instance.Reset();
}

void LevelPanel::UpdateLevel() {
    levelData = PlayerLevelManager::GetPlayerLevelData();
    if (engine::Text* text = tx_level.get())
        text->text = std::to_string(PlayerLevelManager::GetPlayerLevel());
    ShowProgress(Archives::GetArchiveCount(ArchivesType::PlayerExp, 0), levelData ? levelData->i_NeedExp : 0);
}

void LevelPanel::ShowProgress(int value, int max) {
    SliderProgressBars* bar = progressBars.get();
    if (!bar) return;
    // A missing level row gives a need of 0; the floor of 1 keeps the bar's range above zero.
    bar->MaxValue = static_cast<float>(std::max(max, 1));
    // The top level has nothing left to fill.
    bar->SetValue(PlayerLevelManager::IsMaxLevel() ? bar->MaxValue : static_cast<float>(value));
}

void LevelPanel::AddExp(int exp) {
    auto row = PlayerLevelManager::GetPlayerLevelData();
    int need = row ? row->i_NeedExp : 0;
    int total = Archives::AddArchiveCount(ArchivesType::PlayerExp, exp, "null");
    if (PlayerLevelManager::IsMaxLevel()) {
        // Nothing to level into: the bar stays full and the count does not run away.
        if (need > 0 && total > need)
            Archives::AddArchiveCount(ArchivesType::PlayerExp, need - total, "null");
        if (LevelPanel* badge = Instance.get()) badge->UpdateLevel();
        return;
    }
    if (LevelPanel* badge = Instance.get()) badge->ShowProgress(total, need);
    // Without a row the need is 0 and any total from 0 up would reach it, hence the row check. One
    // call gives at most one level: a total of 250 against a need of 100 levels once, and AddLevel
    // then clears the rest.
    if (row && total >= need) AddLevel();
}

bool LevelPanel::AddLevel() {
    // Read before LevelUp, because the reward belongs to the level just completed and the current
    // row changes with it.
    auto old = PlayerLevelManager::GetPlayerLevelData();
    if (!old || !PlayerLevelManager::LevelUp()) return false;
    TaskProgress::AddTaskProgress(TaskDailiesType::LevelUp, 1);
    auto next = PlayerLevelManager::GetPlayerLevelData();
    // Paid before the window shows, so closing the game at once keeps the reward.
    auto items = LevelUpPanel::PayReward(*old);
    engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
    if (UIManager* ui = UIManager::Instance(); ui && layer) {
        ui->Open<LevelUpPanel>(
            "UI/Prefabs/LevelUpPanel", layer->transform(),
            [old, next, items](LevelUpPanel* panel) {
                panel->playerLevelData_now = old;
                panel->playerLevelData_next = next;
                panel->lis_EquipDatas = items;
            },
            UIManager::OpenType::Popup, 0.3f);
    }
    Archives::ExpendAllArchiveItem(ArchivesType::PlayerExp);
    // Redrawn after the experience is spent, since a redraw before that would show the old count
    // against the new need.
    if (LevelPanel* badge = Instance.get()) {
        badge->levelData = next;
        badge->ShowProgress(Archives::GetArchiveCount(ArchivesType::PlayerExp, 0),
                            next ? next->i_NeedExp : 0);
    }
    return true;
}

}  // namespace grove
