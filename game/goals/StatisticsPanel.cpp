/*
 * Shows the lifetime figures as label and value pairs. Show opens the window through UIManager,
 * SuperOnStart fills the texts once from Rows, and the figures are not refreshed while the window
 * stays open. Rows and texts are matched by position alone, so the order in Rows must follow the
 * order of the texts set in the content.
 */
#include "game/goals/StatisticsPanel.h"

#include <fmt/format.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/SKUtilsText.h"
#include "game/rules/Statistics.h"
#include "game/save/LargeNumberController.h"
#include "game/ui/UIManager.h"

namespace grove {
namespace {

// Whole digits without decimals or exponent: 1234567.0 gives "1234567".
std::string Count(double value) {
    return fmt::format("{:.0f}", value);
}
// ToText works on a string of digits, so the number goes through Count first.
std::string Gold(double value) {
    return LargeNumberController::ToText(std::string_view(Count(value)));
}

}  // namespace

void StatisticsPanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(btn_close);
    for (auto& t : tx_Labels) map.Remap(t);
    for (auto& t : tx_Values) map.Remap(t);
}

std::vector<std::pair<std::string, std::string>> StatisticsPanel::Rows() {
    return {
        {"@Ui_Stats_Played", SKUtils::TimeText("{0}", Statistics::Get(Statistic::PlayedSeconds))},
        {"@Ui_Stats_Trees", Count(Statistics::Get(Statistic::TreesHarvested))},
        {"@Ui_Stats_Materials", Count(Statistics::Get(Statistic::MaterialsGathered))},
        {"@Ui_Stats_Orders", Count(Statistics::Get(Statistic::OrdersCompleted))},
        {"@Ui_Stats_GoldEarned", Gold(Statistics::Get(Statistic::GoldEarned))},
        {"@Ui_Stats_GoldSpent", Gold(Statistics::Get(Statistic::GoldSpent))},
        {"@Ui_Stats_Level", std::to_string(Statistics::HighestLevel())},
        {"@Ui_Stats_SignIn", std::to_string(Statistics::DaysSignedIn())},
    };
}

void StatisticsPanel::Show() {
    engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
    if (UIManager* ui = UIManager::Instance(); ui && layer)
        ui->Open<StatisticsPanel>(kPath, layer->transform(), {}, UIManager::OpenType::Popup, 0.3f);
}

void StatisticsPanel::SuperOnStart() {
    if (engine::Button* close = btn_close.get()) close->onClick().Add(this, &StatisticsPanel::OnClickClose);
    auto rows = Rows();
    // Labels and values are checked separately against their own lists, so content with fewer
    // texts shows just the first rows.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i < tx_Labels.size())
            if (engine::Text* t = tx_Labels[i].get()) t->text = SKUtils::TempText(rows[i].first);
        if (i < tx_Values.size())
            if (engine::Text* t = tx_Values[i].get()) t->text = rows[i].second;
    }
}

void StatisticsPanel::OnClickClose() {
    // Closing takes 0.3 s, during which the window still exists; the flag makes a second call do
    // nothing.
    if (closed_) return;
    closed_ = true;
    if (engine::Button* close = btn_close.get()) close->onClick().Clear();
    if (UIManager* ui = UIManager::Instance())
        ui->Close(this, UIManager::CloseType::PopupOutAndDestroy, {}, 0.3f);
    else
        DirectDestroy();
}

}  // namespace grove
