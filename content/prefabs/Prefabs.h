#pragma once

namespace engine {
class GameObject;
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
// The upgrade, character and backpack windows; their main-screen buttons.
void RegisterUpgradePrefabs();
void BuildUpgradeButtons(engine::GameObject& root);

}  // namespace grove::content
