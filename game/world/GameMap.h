#pragma once
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace grove {

// The map object: the ground (tran_Map) and the four border markers (under tran_Size), both
// scaled by the map size, and the visible border pieces that follow the markers. The pieces are
// built for a map of size 1 with their length along their local x, so they are stretched along
// with the markers.
class GameMap : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(GameMap)

    engine::Ref<engine::Transform> tran_Map;
    engine::Ref<engine::Transform> tran_Size;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::ParticleSystem> ps_levelUp;
    engine::Ref<engine::Transform> tran_left, tran_right, tran_up, tran_down;
    engine::Ref<engine::Transform> tran_Art_left, tran_Art_right, tran_Art_up, tran_Art_down;

    // Finds the eight border nodes by name anywhere below the map object.
    void LoadState() override;
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove
