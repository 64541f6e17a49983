#pragma once

namespace grove::content {

void RegisterInterfacePrefabs();
void RegisterCharacterPrefabs();
// The map, the tree and the drops, with their models; the map and touch panels.
void RegisterWorldPrefabs();
void RegisterWorldPanels();

}  // namespace grove::content
