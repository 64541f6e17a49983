#include "game/world/MapManager.h"

#include "game/world/PlayerMove.h"

namespace grove {

void MapManager::InitMap(PlayerMove* player) {
    player_ = player;
}

// Without trees yet the map is always full.
bool MapManager::CreateTreeOffline() {
    return false;
}

// No map to grow yet.
void MapManager::MapLevelUp() {}

}  // namespace grove
