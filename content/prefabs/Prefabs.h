#pragma once
#include <memory>
#include <string>

#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Image;
struct Sprite;
}  // namespace engine

namespace grove {
enum class EquipStateType : int;
}

namespace grove::content {

void RegisterInterfacePrefabs();
void RegisterCharacterPrefabs();
// The map, the tree and the drops, with their models; the map and touch panels.
void RegisterWorldPrefabs();
void RegisterWorldPanels();
void RegisterGoalPrefabs();
// The buff button and the settings button of the main screen, with the list and the window they
// open; the same parts as prefabs, for a look on their own.
void RegisterBoostPrefabs();
void RegisterSettingsPrefabs();
void BuildBoostAndSettingSlots(engine::GameObject& mainPanel);
// A full-screen layer with the settings button on the right edge and the window it unfolds.
void BuildSettingSlot(engine::GameObject& layer);
inline constexpr const char* kBuffSlotPrefab = "UI/Prefabs/BtnBuffPanel";
inline constexpr const char* kSettingPrefab = "UI/Prefabs/SettingPanel";
// The task window and the sign-in calendar.
void RegisterTaskPrefabs();
// The task and sign-in buttons of the main screen.
void BuildGoalButtons(engine::GameObject& root);
void RegisterComebackPrefabs();
// The sprites of the windows and cards ("panel", "button", "pill", "card_common", "coin",
// "diamond", "check", "box", ...), painted once.
std::shared_ptr<engine::Sprite> PanelSprite(const std::string& name);
// An image of one of those sprites, nine-sliced when `sliced`.
engine::Image* PanelImage(engine::GameObject* go, const std::string& sprite,
                          engine::Color color = engine::Color::White(), bool sliced = false);
// The gold and diamond counters, the level badge and the pending-award box of the main screen.
void BuildMainPanelHud(engine::GameObject& root);
// The upgrade, character and backpack windows; their main-screen buttons.
void RegisterUpgradePrefabs();
void BuildUpgradeButtons(engine::GameObject& root);
// The equipment windows and the pooled item tile.
void RegisterEquipPrefabs();
// The equipment button of the main screen, with the flight of collected blueprints.
void BuildMainPanelEquipButton(engine::GameObject& root);
// An item tile on `tile` (for reward lists); `follow`: it follows its item's changes.
void BuildEquipTile(engine::GameObject& tile, EquipStateType state, bool follow);

}  // namespace grove::content
