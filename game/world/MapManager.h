#pragma once
#include "engine/core/Object.h"
#include "game/core/CommonInheritTool.h"

namespace grove {

class PlayerMove;

// The map and its growth. Start-up and focus handling call it already; the map itself, its
// trees and the growth routine arrive with the world.
class MapManager : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(MapManager)

    // Seconds between two trees.
    float createTreeInterval = 0.8f;

    virtual void InitMap(PlayerMove* player);
    // One tree grown while the game was away; false when the map is full.
    virtual bool CreateTreeOffline();
    // Grows the map to the current level's size.
    virtual void MapLevelUp();

  protected:
    engine::Ref<PlayerMove> player_;
};

}  // namespace grove
