/*
 * Builds and shows the summary after an absence. ShowFor decides whether the window may open,
 * stores the report in Absence and opens the prefab; SuperOnStart later reads that report back,
 * turns it into text with Lines and fills the three text fields. OnClickClose ends the window
 * once, through the UI manager when there is one.
 */
#include "game/goals/WelcomeBackPanel.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/SKUtilsText.h"
#include "game/rules/ResetClock.h"
#include "game/rules/SignInRules.h"
#include "game/save/Archives.h"
#include "game/ui/GuidePanel.h"
#include "game/ui/UIManager.h"

namespace grove {

void WelcomeBackPanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(btn_close);
    map.Remap(tx_Away);
    map.Remap(tx_Trees);
    map.Remap(tx_Notes);
}

// The order of the result is a contract with SuperOnStart: index 0 is the time away, index 1 the
// trees, and the rest are notes. The first two are added on every path. A passed week end is
// tested before a passed midnight, so the weekly line replaces the daily one and they do not
// appear together.
std::vector<std::string> WelcomeBackPanel::Lines(const AbsenceReport& report) {
    std::vector<std::string> lines;
    lines.push_back(
        SKUtils::TextTempFormat("@Ui_WelcomeBack_Away", SKUtils::TimeText("{0}", report.seconds)));
    // Tested before mapIsFull, because a map that was full on leaving may well be full on return
    // too, and then there is no growth to report.
    if (report.mapWasFull)
        lines.push_back(SKUtils::TempText("@Ui_WelcomeBack_AlreadyFull"));
    else if (report.mapIsFull)
        lines.push_back(SKUtils::TextTempFormat("@Ui_WelcomeBack_TreesFull", report.treesGrown));
    else
        lines.push_back(SKUtils::TextTempFormat("@Ui_WelcomeBack_Trees", report.treesGrown));
    // What the goals have ready: the tasks renewed while away and today's sign-in reward.
    if (report.back >= ResetClock::WeekEnd(report.left))
        lines.push_back(SKUtils::TempText("@Ui_WelcomeBack_Weekly"));
    else if (report.back >= ResetClock::NextMidnight(report.left))
        lines.push_back(SKUtils::TempText("@Ui_WelcomeBack_Daily"));
    if (SignInRules::CanGet()) lines.push_back(SKUtils::TempText("@Ui_WelcomeBack_SignIn"));
    for (std::string& note : Absence::Notes(report)) lines.push_back(std::move(note));
    return lines;
}

bool WelcomeBackPanel::ShowFor(const AbsenceReport& report) {
    // An absence of exactly kWelcomeBackSeconds still gets the window.
    if (report.seconds < Absence::kWelcomeBackSeconds) return false;
    // The first tutorial (walk, gather, hand in the first order) is never covered.
    if (Archives::GetArchiveCount(ArchivesType::Guide, 0) < 1) return false;
    if (GuidePanel* guide = GuidePanel::Instance.get(); guide && guide->b_Guideing) return false;
    engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
    UIManager* ui = UIManager::Instance();
    if (!ui || !layer) return false;
    // Must come before Open: the window takes no report as an argument and reads Absence::Last()
    // when it starts.
    Absence::SetLast(report);
    return ui->Open<WelcomeBackPanel>(kPath, layer->transform(), {}, UIManager::OpenType::Popup, 0.3f) !=
           nullptr;
}

void WelcomeBackPanel::SuperOnStart() {
    if (engine::Button* close = btn_close.get()) close->onClick().Add(this, &WelcomeBackPanel::OnClickClose);
    std::vector<std::string> lines = Lines(Absence::Last());
    // Indexing without a size check relies on Lines adding at least two entries.
    if (engine::Text* t = tx_Away.get()) t->text = lines[0];
    if (engine::Text* t = tx_Trees.get()) t->text = lines[1];
    std::string notes;
    // The separator goes in front of every note but the first, so notes "A" and "B" give "A\nB"
    // with no trailing break. With no notes the field is set to empty text, replacing what the
    // prefab holds.
    for (size_t i = 2; i < lines.size(); ++i) notes += (notes.empty() ? "" : "\n") + lines[i];
    if (engine::Text* t = tx_Notes.get()) t->text = notes;
}

void WelcomeBackPanel::OnClickClose() {
    // The close takes 0.3 s with the UI manager, so a second tap can arrive meanwhile; the flag
    // keeps it from starting another close.
    if (closed_) return;
    closed_ = true;
    if (engine::Button* close = btn_close.get()) close->onClick().Clear();
    if (UIManager* ui = UIManager::Instance())
        ui->Close(this, UIManager::CloseType::PopupOutAndDestroy, {}, 0.3f);
    else
        DirectDestroy();
}

}  // namespace grove
