/*
 * Connects the task window's tabs to their pages. SuperOnAwake hooks the close button, the toggles
 * and the progress event; SuperOnStart then initialises the pages and applies the current toggle.
 * From there, a toggle switched on leads to OnToggleChange, which swaps the visible page, while a
 * progress change goes through Refresh to the page it names. OnDestroy ends the progress
 * subscription.
 */
#include "game/goals/TaskPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/goals/TaskAchievements.h"
#include "game/goals/TaskDailies.h"
#include "game/rules/TaskProgress.h"
#include "game/ui/UIManager.h"

namespace grove {

void TaskPanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(btn_close);
    map.Remap(toggleGroup);
    map.Remap(go_Dailies);
    map.Remap(go_Weekies);
    map.Remap(go_Achievements);
    map.Remap(taskDailies);
    map.Remap(taskWeekies);
    map.Remap(taskAchievements);
}

void TaskPanel::SuperOnAwake() {
    Instance = this;
    if (btn_close) btn_close->onClick().Add(this, &TaskPanel::OnClickClose);
    if (engine::GameObject* group = toggleGroup ? toggleGroup->gameObject() : nullptr)
        for (engine::Toggle* toggle : group->GetComponentsInChildren<engine::Toggle>(true))
            toggle->onValueChanged.Add([self = engine::Ref<TaskPanel>(this)](bool on) {
                // Switching tabs changes two toggles, one off and one on; reacting to "on" alone
                // handles the switch once. The handler goes through a Ref, so a toggle event after
                // the panel is gone does nothing.
                if (TaskPanel* panel = self.get(); panel && on) panel->OnToggleChange();
            });
    // This listener holds a plain this pointer, so the key must be kept and removed in OnDestroy
    // before the panel goes away.
    progressListener_ = TaskProgress::ED_OnProgressChange().Add([this](TaskPageType page) { Refresh(page); });
    subscribed_ = true;
}

void TaskPanel::SuperOnStart() {
    if (TaskDailies* page = taskDailies.get()) page->Init();
    if (TaskDailies* page = taskWeekies.get()) page->Init();
    if (TaskAchievements* page = taskAchievements.get()) page->Init();
    // Applies the toggle that is already on, since no change event has to come for it; without
    // this the pages keep the visibility set in content.
    OnToggleChange();
}

void TaskPanel::OnDestroy() {
    if (TaskAchievements* page = taskAchievements.get()) page->DoDestroy();
    if (subscribed_) TaskProgress::ED_OnProgressChange().Remove(progressListener_);
    subscribed_ = false;
    // Another panel may have taken Instance since, and its entry must stay.
    if (Instance.get() == this) Instance.Reset();
}

void TaskPanel::Refresh(TaskPageType page) {
    switch (page) {
        case TaskPageType::TaskDailies:
            if (TaskDailies* p = taskDailies.get()) p->UpdateTaskAward();
            break;
        case TaskPageType::TaskWeekies:
            if (TaskDailies* p = taskWeekies.get()) p->UpdateTaskAward();
            break;
        case TaskPageType::TaskAchievements:
            if (TaskAchievements* p = taskAchievements.get()) p->UpdateTaskAward();
            break;
    }
}

void TaskPanel::OnToggleChange() {
    engine::ToggleGroup* group = toggleGroup.get();
    if (!group) return;
    auto active = group->ActiveToggles();
    if (active.empty()) return;
    // The object name of the first active toggle picks the page, so renaming a toggle object in
    // content means changing the strings below; an unknown name leaves the pages as they are.
    const std::string& name = active.front()->gameObject()->name();
    // Missing pages are skipped. If shown itself is null, the other pages are still hidden.
    auto only = [&](engine::GameObject* shown) {
        for (engine::GameObject* page : {go_Dailies.get(), go_Weekies.get(), go_Achievements.get()})
            if (page) page->SetActive(page == shown);
    };
    if (name == "Toggle_Dailies")
        only(go_Dailies.get());
    else if (name == "Toggle_Weekies")
        only(go_Weekies.get());
    else if (name == "Toggle_Achievements")
        only(go_Achievements.get());
}

void TaskPanel::OnClickClose() {
    PopOutAndDestroy(btn_close.get());
}

}  // namespace grove
