#pragma once

namespace engine {
class GameObject;
}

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
// The gold and diamond counters, the level badge and the pending-award box of the main screen.
void BuildMainPanelHud(engine::GameObject& root);
// The equipment windows and the pooled item tile.
void RegisterEquipPrefabs();
// The equipment button of the main screen, with the flight of collected blueprints.
void BuildMainPanelEquipButton(engine::GameObject& root);
// An item tile on `tile` (for reward lists); `follow`: it follows its item's changes.
void BuildEquipTile(engine::GameObject& tile, EquipStateType state, bool follow);

}  // namespace grove::content
