/*
 * Builds two full-screen panels, one greeting a returning player and one listing statistics, and
 * registers each builder under its panel's own kPath. Both follow one pattern: a dimmed backdrop,
 * a window on top, a title and an OK button. Each builder also adds the panel component to the
 * root and stores in it the texts and the button it will need. Those texts start empty; the
 * builders set up layout and references, not values or click handling.
 */
#include "content/Authoring.h"
#include "content/prefabs/Prefabs.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/goals/StatisticsPanel.h"
#include "game/goals/WelcomeBackPanel.h"

namespace grove::content {
namespace {

using engine::Color;
using engine::GameObject;

void BuildWelcomeBackPanel(GameObject& root) {
    Stretch(&root);
    // The backdrop is created before the window so that, as the earlier sibling, it is drawn
    // behind it.
    MakeImage(Stretch(MakeRect("Dim", root.transform()))->gameObject(), Color(0, 0, 0, 0.55f), true);
    GameObject* window = Box("Window", root.transform(), {0.5f, 0.5f}, {0, 40}, {880, 900});
    PanelImage(window, "panel", Color::White(), true);
    auto* panel = root.AddComponent<WelcomeBackPanel>();
    FitLabel(Box("@Ui_WelcomeBack_Title", window->transform(), {0.5f, 1}, {0, -80}, {800, 100}),
             "Welcome back!", 64, kInk);
    PanelImage(Box("icon", window->transform(), {0.5f, 1}, {0, -220}, {120, 120}), "badge");
    panel->tx_Away =
        FitLabel(Box("tx_Away", window->transform(), {0.5f, 1}, {0, -340}, {800, 80}), "", 44, kInk);
    panel->tx_Trees =
        FitLabel(Box("tx_Trees", window->transform(), {0.5f, 1}, {0, -430}, {800, 80}), "", 44, kInk);
    // The pivot is on the top edge, so the notes start at -520 and grow downwards. The box ends at
    // -720, which leaves 30 units above the button, whose top is at -750.
    engine::Text* notes = MakeText(
        Box("tx_Notes", window->transform(), {0.5f, 1}, {0, -520}, {780, 200}, {0.5f, 1}), "", 38, kInk);
    notes->alignment = engine::TextAnchor::UpperCenter;
    panel->tx_Notes = notes;
    GameObject* close = Box("btn_close", window->transform(), {0.5f, 0}, {0, 90}, {380, 120});
    panel->btn_close = MakeButton(close, PanelImage(close, "button", Color::White(), true));
    FitLabel(Box("@Ui_Btn_Ok", close->transform(), {0.5f, 0.5f}, {0, 0}, {340, 100}), "OK", 52,
             Color::White());
}

void BuildStatisticsPanel(GameObject& root) {
    Stretch(&root);
    MakeImage(Stretch(MakeRect("Dim", root.transform()))->gameObject(), Color(0, 0, 0, 0.55f), true);
    GameObject* window = Box("Window", root.transform(), {0.5f, 0.5f}, {0, 40}, {880, 1240});
    PanelImage(window, "panel", Color::White(), true);
    auto* panel = root.AddComponent<StatisticsPanel>();
    FitLabel(Box("@Ui_Title_Statistics", window->transform(), {0.5f, 1}, {0, -80}, {800, 100}), "Statistics",
             64, kInk);
    // The row count comes from the panel's own table, so entry i of tx_Labels and of tx_Values
    // belongs to row i.
    const size_t rows = StatisticsPanel::Rows().size();
    for (size_t i = 0; i < rows; ++i) {
        // Rows are 90 high and 105 apart. The ninth ends at -190 - 840 - 45 = -1075, above the
        // button's top at -1100; a tenth would run into the button, so more rows need a taller
        // window.
        float y = -190.0f - 105.0f * static_cast<float>(i);
        GameObject* row = Box("Row" + std::to_string(i), window->transform(), {0.5f, 1}, {0, y}, {780, 90});
        PanelImage(row, "pill", Color::White(), true);
        // Anchor and pivot share the left edge here and the right edge for the value, which makes
        // the offset of 30 a plain margin on either side.
        panel->tx_Labels.push_back(
            Label(Box("tx_Label", row->transform(), {0, 0.5f}, {30, 0}, {480, 80}, {0, 0.5f}), "", 38,
                  Color::White(), engine::TextAnchor::MiddleLeft));
        panel->tx_Values.push_back(
            Label(Box("tx_Value", row->transform(), {1, 0.5f}, {-30, 0}, {260, 80}, {1, 0.5f}), "", 42, kGold,
                  engine::TextAnchor::MiddleRight, true));
    }
    GameObject* close = Box("btn_close", window->transform(), {0.5f, 0}, {0, 80}, {380, 120});
    panel->btn_close = MakeButton(close, PanelImage(close, "button", Color::White(), true));
    FitLabel(Box("@Ui_Btn_Ok", close->transform(), {0.5f, 0.5f}, {0, 0}, {340, 100}), "OK", 52,
             Color::White());
}

}  // namespace

void RegisterComebackPrefabs() {
    engine::Resources::RegisterPrefab(WelcomeBackPanel::kPath, BuildWelcomeBackPanel, Rect);
    engine::Resources::RegisterPrefab(StatisticsPanel::kPath, BuildStatisticsPanel, Rect);
}

}  // namespace grove::content
