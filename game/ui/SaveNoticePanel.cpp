/*
 * Tells the player about damaged game files, a repaired save or failing writes, one panel at a
 * time. Watch is meant to be called repeatedly: it checks the three problems in that order and
 * opens a panel for the first one not yet shown. What was shown is kept in a shared state outside
 * the panel, so it outlasts the panel that OK destroys.
 */
#include "game/ui/SaveNoticePanel.h"

#include <utility>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/SKUtilsText.h"
#include "game/services/OrbUtils.h"

namespace grove {
namespace {

struct NoticeState {
    engine::Ref<SaveNoticePanel> open;
    std::string installProblem;
    bool installShown = false;
    bool repairShown = false;
    // The write problem last shown; shown again only after writes worked in between.
    bool writeShown = false;
};

// The reset callback is registered on first use only, and puts the state back to its defaults so
// that notices can appear again.
NoticeState& State() {
    static NoticeState state;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { state = NoticeState{}; });
    }
    return state;
}

// Returns the panel already open or creates one under the top canvas. Gives null when the canvas,
// the prefab instance or its component is missing, and callers then leave their shown flag unset.
SaveNoticePanel* Open() {
    NoticeState& s = State();
    if (SaveNoticePanel* panel = s.open.get()) return panel;
    engine::GameObject* parent = engine::SceneManager::Find("UICanva/Canvas_Top");
    if (!parent) return nullptr;
    engine::GameObject* go = OrbUtils::InstantiateDump(SaveNoticePanel::kPrefab, parent->transform());
    SaveNoticePanel* panel = go ? go->GetComponent<SaveNoticePanel>() : nullptr;
    s.open = panel;
    return panel;
}

std::string RepairMessage(const engine::PrefsOpenReport& r) {
    std::string text = SKUtils::TextTempFormat("@Ui_SaveNotice_Damaged", r.problem) + " ";
    if (!r.restoredFrom.empty())
        text += SKUtils::TextTempFormat("@Ui_SaveNotice_Restored", r.restoredFrom.filename().string());
    else
        text += SKUtils::TempText("@Ui_SaveNotice_NoBackup");
    // The count of salvaged entries is mentioned only when there are some; where the damaged file
    // was kept is told in either case.
    if (r.salvaged > 0) text += " " + SKUtils::TextTempFormat("@Ui_SaveNotice_Salvaged", r.salvaged);
    return text + " " +
           SKUtils::TextTempFormat("@Ui_SaveNotice_KeptAs", r.movedTo.filename().string(),
                                   r.movedTo.parent_path().string());
}

}  // namespace

void SaveNoticePanel::SetInstallProblem(std::string text) {
    State().installProblem = std::move(text);
    // A new text counts as unseen, even if an earlier one was already shown.
    State().installShown = false;
}

void SaveNoticePanel::Watch() {
    NoticeState& s = State();
    // While a panel is open nothing else is checked; the next problem waits until it is closed.
    if (s.open) return;
    if (!s.installProblem.empty() && !s.installShown) {
        if (SaveNoticePanel* panel = Open()) {
            // Set only once a panel exists, so a call made before the canvas is there leaves the
            // notice for a later one.
            s.installShown = true;
            // The broken table may be the string table itself.
            std::string title = SKUtils::TempText("@Ui_SaveNotice_FilesDamaged");
            // A title still starting with '@' is a key that found no text, so a fixed English one
            // takes its place.
            if (title.starts_with('@')) title = "The game's files are damaged";
            panel->Show(title, s.installProblem, false);
        }
        // Returns even if no panel could be opened, which keeps the later notices behind this one.
        return;
    }
    const engine::PrefsOpenReport& opened = engine::PlayerPrefs::LastOpen();
    if (opened.damaged && !s.repairShown) {
        if (SaveNoticePanel* panel = Open()) {
            s.repairShown = true;
            panel->Show(SKUtils::TempText("@Ui_SaveNotice_Repaired"), RepairMessage(opened), false);
        }
        return;
    }
    std::string problem = engine::PlayerPrefs::WriteProblem();
    if (problem.empty()) {
        // Writes work again, so the next failure gets a notice of its own.
        s.writeShown = false;
        return;
    }
    if (s.writeShown) return;
    if (SaveNoticePanel* panel = Open()) {
        s.writeShown = true;
        panel->Show(SKUtils::TempText("@Ui_SaveNotice_NotSaved"),
                    SKUtils::TextTempFormat("@Ui_SaveNotice_NotSavedHelp", problem), true);
    }
}

SaveNoticePanel* SaveNoticePanel::Current() {
    return State().open.get();
}

void SaveNoticePanel::Awake() {
    if (engine::Button* ok = btn_Ok.get()) ok->onClick().Add(this, &SaveNoticePanel::OnClickOk);
    if (engine::Button* retry = btn_Retry.get()) retry->onClick().Add(this, &SaveNoticePanel::OnClickRetry);
}

void SaveNoticePanel::OnDestroy() {
    // Clears the shared reference only if it points to this panel, so destroying another instance
    // leaves the open one registered.
    if (State().open.get() == this) State().open.Reset();
}

void SaveNoticePanel::Show(const std::string& title, const std::string& message, bool retry) {
    if (engine::Text* t = tx_Title.get()) t->text = title;
    if (engine::Text* t = tx_Message.get()) t->text = message;
    if (engine::Button* b = btn_Retry.get()) b->gameObject()->SetActive(retry);
    // Alone, the OK button sits in the middle; beside Retry, to its right.
    if (engine::Button* ok = btn_Ok.get())
        if (auto* rect = ok->gameObject()->transformAs<engine::RectTransform>()) {
            // Only x changes; the height set in the prefab is kept.
            glm::vec2 at = rect->anchoredPosition();
            rect->SetAnchoredPosition({retry ? kButtonOffset : 0.0f, at.y});
        }
}

void SaveNoticePanel::OnClickOk() {
    engine::World::Destroy(gameObject());
}

void SaveNoticePanel::OnClickRetry() {
    // The result is shown in the same panel. Success hides Retry and leaves OK to close it;
    // failure keeps Retry and shows the current problem.
    if (engine::PlayerPrefs::RetryWrites()) {
        Show(SKUtils::TempText("@Ui_SaveNotice_SavedAgain"),
             SKUtils::TempText("@Ui_SaveNotice_SavedAgainText"), false);
        return;
    }
    Show(SKUtils::TempText("@Ui_SaveNotice_NotSaved"),
         SKUtils::TextTempFormat("@Ui_SaveNotice_StillNotSaved", engine::PlayerPrefs::WriteProblem()), true);
}

void SaveNoticePanel::RemapRefs(const engine::CloneMap& map) {
    map.Remap(tx_Title);
    map.Remap(tx_Message);
    map.Remap(btn_Ok);
    map.Remap(btn_Retry);
}

}  // namespace grove
