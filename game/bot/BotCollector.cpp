/*
 * Finds the next tap that collects a goal reward, one step per call, by reading the windows as
 * they stand. With no goal window open it looks for a button with a lit dot; with one open it
 * claims what is shown, then closes it. openedAt_ and closedAt_ carry the timing between calls and
 * serve both windows, so the task window is dealt with first if both are open.
 */
#include "game/bot/BotCollector.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/bot/BotScreen.h"
#include "game/goals/BtnSignInPanel.h"
#include "game/goals/BtnTaskPanel.h"
#include "game/goals/SignInPanel.h"
#include "game/goals/TaskAchievements.h"
#include "game/goals/TaskAchievementsItem.h"
#include "game/goals/TaskAward.h"
#include "game/goals/TaskDailies.h"
#include "game/goals/TaskDailiesItem.h"
#include "game/goals/TaskPanel.h"
#include "game/rules/TaskRules.h"
#include "game/ui/UIManager.h"

namespace grove {
namespace {

bool Shown(const engine::Button* button) {
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}

// Gives only the first claimable thing, rows before chests; the next call reads the page again. A
// hidden page gives nothing, so its rewards wait until its tab is on.
std::optional<glm::vec2> ClaimOnPage(TaskDailies* page) {
    if (!page || !page->gameObject()->activeInHierarchy()) return std::nullopt;
    for (auto& ref : page->taskDailiesItems)
        if (TaskDailiesItem* row = ref.get(); row && Shown(row->btn_Claim.get()))
            return ScreenOf(*row->btn_Claim);
    for (auto& ref : page->taskAwardDatas)
        if (TaskAward* chest = ref.get();
            chest && chest->stateType == TaskAward::StateType::SetCanGet && Shown(chest->btn_get.get()))
            return ScreenOf(*chest->btn_get);
    return std::nullopt;
}

// A tab already on gives no tap. Otherwise a hint that stays lit for the page in view would have
// the same tab tapped over and over instead of letting the window close.
std::optional<glm::vec2> Tab(TaskPanel* panel, const char* name) {
    engine::GameObject* go = engine::SceneManager::FindInChildren(panel->gameObject(), name);
    auto* toggle = go ? go->GetComponent<engine::Toggle>() : nullptr;
    if (!toggle || toggle->isOn()) return std::nullopt;
    return ScreenOf(*toggle);
}

}  // namespace

BotCollector::Step BotCollector::Next(int frame) {
    bool open = TaskPanel::Instance || (BtnSignInPanel::Instance && BtnSignInPanel::Instance->equipPanel);
    // No tap is made during a transition. With a goal window open the bot waits; otherwise it is
    // free to do other things.
    if (UIManager* ui = UIManager::Instance(); ui && ui->maskRunning())
        return {open ? Step::Wait : Step::Nothing};
    if (TaskPanel::Instance) return InTaskPanel(frame);
    if (open) return InSignInPanel(frame);
    openedAt_ = -1;
    // A dot that stays lit after closing would reopen the window at once. Closed at frame 1000,
    // the buttons are looked at again from frame 1300.
    if (frame - closedAt_ < kRestFrames) return {};
    // Each button with its red dot.
    BtnSignInPanel* sign = BtnSignInPanel::Instance.get();
    BtnTaskPanel* task = BtnTaskPanel::Instance.get();
    const std::pair<engine::Component*, engine::GameObject*> badges[] = {
        {sign, sign ? sign->go_Tips.get() : nullptr}, {task, task ? task->go_Tips.get() : nullptr}};
    for (auto [button, dot] : badges) {
        if (!button || !button->gameObject()->activeInHierarchy()) continue;
        if (dot && dot->activeSelf()) return {Step::Tap, ScreenOf(*button)};
    }
    return {};
}

BotCollector::Step BotCollector::InTaskPanel(int frame) {
    TaskPanel* panel = TaskPanel::Instance.get();
    if (openedAt_ < 0) openedAt_ = frame;
    // A window first seen at frame 1000 is left alone through 1041, claimed from 1042 to 1600, and
    // closed after that even if something still looks claimable.
    if (frame - openedAt_ < kSettleFrames) return {Step::Wait};
    // Takes the value unchecked, so it is called only inside an if that found a point.
    auto tap = [](std::optional<glm::vec2> at) { return Step{Step::Tap, *at}; };
    if (frame - openedAt_ <= kGiveUpFrames) {
        if (auto at = ClaimOnPage(panel->taskDailies.get())) return tap(at);
        if (auto at = ClaimOnPage(panel->taskWeekies.get())) return tap(at);
        if (TaskAchievements* page = panel->taskAchievements.get();
            page && page->gameObject()->activeInHierarchy())
            for (auto& ref : page->items)
                if (TaskAchievementsItem* row = ref.get(); row && Shown(row->btn_Claim.get()))
                    return {Step::Tap, ScreenOf(*row->btn_Claim)};
        if (TaskRules::TipsTaskDailies(TaskPageType::TaskDailies))
            if (auto at = Tab(panel, "Toggle_Dailies")) return tap(at);
        if (TaskRules::TipsTaskDailies(TaskPageType::TaskWeekies))
            if (auto at = Tab(panel, "Toggle_Weekies")) return tap(at);
        if (TaskRules::TipsTaskAchievements())
            if (auto at = Tab(panel, "Toggle_Achievements")) return tap(at);
    }
    // Both times are set before the close button is checked. If the window is still there on the
    // next call, it counts as newly opened and settles again before another try.
    closedAt_ = frame;
    openedAt_ = -1;
    if (!Shown(panel->btn_close.get())) return {Step::Wait};
    return {Step::Tap, ScreenOf(*panel->btn_close)};
}

// Needs the sign-in button's instance and its window to exist, which Next has checked. The timing
// is that of the task window, with days claimed before chests.
BotCollector::Step BotCollector::InSignInPanel(int frame) {
    SignInPanel* panel = BtnSignInPanel::Instance->equipPanel.get();
    if (openedAt_ < 0) openedAt_ = frame;
    if (frame - openedAt_ < kSettleFrames) return {Step::Wait};
    if (frame - openedAt_ <= kGiveUpFrames) {
        for (auto& day : panel->btn_Days)
            if (Shown(day.btn.get())) return {Step::Tap, ScreenOf(*day.btn)};
        for (auto& ref : panel->lis_TaskAward)
            if (TaskAward* chest = ref.get();
                chest && chest->stateType == TaskAward::StateType::SetCanGet && Shown(chest->btn_get.get()))
                return {Step::Tap, ScreenOf(*chest->btn_get)};
    }
    closedAt_ = frame;
    openedAt_ = -1;
    if (!Shown(panel->btn_close.get())) return {Step::Wait};
    return {Step::Tap, ScreenOf(*panel->btn_close)};
}

}  // namespace grove
