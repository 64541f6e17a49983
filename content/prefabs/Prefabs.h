#pragma once

namespace grove::content {

void RegisterInterfacePrefabs();
void RegisterCharacterPrefabs();

}  // namespace grove::content
