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
// The buff button and the settings button of the main screen, with the list and the window they
// open; the same parts as prefabs, for a look on their own.
void RegisterBoostPrefabs();
void RegisterSettingsPrefabs();
void BuildBoostAndSettingSlots(engine::GameObject& mainPanel);
// A full-screen layer with the settings button on the right edge and the window it unfolds.
void BuildSettingSlot(engine::GameObject& layer);
inline constexpr const char* kBuffSlotPrefab = "UI/Prefabs/BtnBuffPanel";
inline constexpr const char* kSettingPrefab = "UI/Prefabs/SettingPanel";
// The gold and diamond counters, the level badge and the pending-award box of the main screen.
void BuildMainPanelHud(engine::GameObject& root);

}  // namespace grove::content
