/*
 * Gates the task button by player level and keeps its dot in step with task state. Start leads to
 * InitButton, at once or through UpdateUnlock, and InitButton applies due resets, subscribes to
 * countdowns, archives and task progress, then draws the dot. Archive and progress changes go
 * through MarkTipsStale, which gathers them into one UpdateTips at the end of the frame. Each
 * subscription is recorded with its source, so that OnDestroy can undo it there.
 */
#include "game/goals/BtnTaskPanel.h"

#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "game/base/TimeManager.h"
#include "game/goals/TaskPanel.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/TaskProgress.h"
#include "game/rules/TaskRules.h"
#include "game/save/Archives.h"
#include "game/ui/UIManager.h"

namespace grove {

void BtnTaskPanel::RemapRefs(const engine::CloneMap& map) {
    map.Remap(go_Tips);
    map.Remap(btn_self);
}

void BtnTaskPanel::Awake() {
    Instance = this;
}

void BtnTaskPanel::Start() {
    if (PlayerLevelManager::GetPlayerLevel() < unlock_level) {
        gameObject()->SetActive(false);
        // The key is kept apart from subscriptions_ because this listener ends at the unlock,
        // while the others last until OnDestroy.
        levelListener_ =
            Archives::AddCallback(ArchivesType::PlayerLevel, Listener(this, &BtnTaskPanel::UpdateUnlock));
        waitingForLevel_ = true;
        return;
    }
    InitButton();
}

void BtnTaskPanel::UpdateUnlock() {
    if (!waitingForLevel_ || PlayerLevelManager::GetPlayerLevel() < unlock_level) return;
    gameObject()->SetActive(true);
    Archives::RemoveCallback(ArchivesType::PlayerLevel, levelListener_);
    waitingForLevel_ = false;
    InitButton();
}

void BtnTaskPanel::InitButton() {
    // A second run would register the click and each subscription twice.
    if (initialised_) return;
    initialised_ = true;
    if (btn_self) btn_self->onClick().Add(this, &BtnTaskPanel::OnClickSelf);
    // Resets that came due while the game was closed are applied before the first dot is worked
    // out.
    TaskRules::CheckResets();
    if (TimeManager* timers = TimeManager::Instance()) {
        // Each page's enum name serves as its countdown key; it is stored too, as removal needs
        // both the key and the listener.
        for (auto [page, method] :
             {std::pair{TaskPageType::TaskDailies, &BtnTaskPanel::InitTaskDailiesTime},
              std::pair{TaskPageType::TaskWeekies, &BtnTaskPanel::InitTaskWeekiesTime}}) {
            std::string key = EnumString(page);
            subscriptions_.push_back({1, 0, key, timers->AddCallback(key, Listener(this, method))});
        }
    }
    for (ArchivesType family :
         {ArchivesType::Slider, ArchivesType::GetBox, ArchivesType::TaskAchievementsLevel})
        subscriptions_.push_back(
            {0, static_cast<int>(family), "",
             Archives::AddCallback(family, Listener(this, &BtnTaskPanel::MarkTipsStale))});
    subscriptions_.push_back(
        {2, 0, "", TaskProgress::ED_OnProgressChange().Add([this](TaskPageType) { MarkTipsStale(); })});
    UpdateTips();
}

void BtnTaskPanel::MarkTipsStale() {
    if (tipsStale_) return;
    tipsStale_ = true;
    // If three counters change in one frame, the first schedules this call and the other two
    // return early, so HasTips runs once. The Ref covers a button destroyed before the frame ends.
    engine::FrameLoop::AtFrameEnd([self = engine::Ref<BtnTaskPanel>(this)] {
        if (BtnTaskPanel* panel = self.get()) {
            // Cleared before the update, so that a later change can schedule a new one.
            panel->tipsStale_ = false;
            panel->UpdateTips();
        }
    });
}

void BtnTaskPanel::InitTaskDailiesTime() {
    // The saved state is reset before an open window redraws from it.
    TaskRules::InitTaskDailiesTime();
    if (TaskPanel* panel = TaskPanel::Instance.get()) panel->Refresh(TaskPageType::TaskDailies);
}

void BtnTaskPanel::InitTaskWeekiesTime() {
    TaskRules::InitTaskWeekiesTime();
    if (TaskPanel* panel = TaskPanel::Instance.get()) panel->Refresh(TaskPageType::TaskWeekies);
}

void BtnTaskPanel::UpdateTips() {
    if (go_Tips) go_Tips->SetActive(TaskRules::HasTips());
}

void BtnTaskPanel::OnClickSelf() {
    UIManager* ui = UIManager::Instance();
    engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
    if (!ui || !layer) return;
    // Taken off before opening, so a second tap cannot open another window; OnClosePanel puts it
    // back.
    if (btn_self) btn_self->onClick().Remove(this, &BtnTaskPanel::OnClickSelf);
    engine::Ref<BtnTaskPanel> self(this);
    TaskPanel* panel = ui->Open<TaskPanel>("UI/Prefabs/TaskPanel", layer->transform(), {},
                                           UIManager::OpenType::Popup, 0.3f, engine::Ease::InOutSine);
    if (!panel) return OnClosePanel();
    panel->ED_OnCloseSelf.Add([self] {
        if (BtnTaskPanel* button = self.get()) button->OnClosePanel();
    });
}

void BtnTaskPanel::OnClosePanel() {
    if (!btn_self) return;
    btn_self->onClick().Remove(this, &BtnTaskPanel::OnClickSelf);
    btn_self->onClick().Add(this, &BtnTaskPanel::OnClickSelf);
}

void BtnTaskPanel::OnDestroy() {
    if (waitingForLevel_) Archives::RemoveCallback(ArchivesType::PlayerLevel, levelListener_);
    // May be null during shutdown; countdown entries are then skipped, while the archive and
    // progress listeners are still removed.
    TimeManager* timers = TimeManager::Instance();
    for (const Subscription& s : subscriptions_) {
        if (s.kind == 0) Archives::RemoveCallback(static_cast<ArchivesType>(s.family), s.listener);
        if (s.kind == 1 && timers) timers->RemoveCallback(s.key, s.listener);
        if (s.kind == 2) TaskProgress::ED_OnProgressChange().Remove(s.listener);
    }
    subscriptions_.clear();
    if (Instance.get() == this) Instance.Reset();
}

}  // namespace grove
