#include "content/Authoring.h"
#include "content/prefabs/Prefabs.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/goals/WelcomeBackPanel.h"

namespace grove::content {
namespace {

using engine::Color;
using engine::GameObject;

void BuildWelcomeBackPanel(GameObject& root) {
    Stretch(&root);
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
    engine::Text* notes = MakeText(
        Box("tx_Notes", window->transform(), {0.5f, 1}, {0, -520}, {780, 200}, {0.5f, 1}), "", 38, kInk);
    notes->alignment = engine::TextAnchor::UpperCenter;
    panel->tx_Notes = notes;
    GameObject* close = Box("btn_close", window->transform(), {0.5f, 0}, {0, 90}, {380, 120});
    panel->btn_close = MakeButton(close, PanelImage(close, "button", Color::White(), true));
    FitLabel(Box("@Ui_Btn_Ok", close->transform(), {0.5f, 0.5f}, {0, 0}, {340, 100}), "OK", 52,
             Color::White());
}

}  // namespace

void RegisterComebackPrefabs() {
    engine::Resources::RegisterPrefab(WelcomeBackPanel::kPath, BuildWelcomeBackPanel, Rect);
}

}  // namespace grove::content
