/*
 * Keeps the visible border and the ground texture in step with the map size. LoadState looks the
 * border nodes up by name; Update then compares the left marker with its piece and, once they are
 * apart, moves and stretches the pieces and sets the ground tiling. Whoever resizes the map just
 * scales tran_Size, and the border follows.
 */
#include "game/world/GameMap.h"

#include <glm/glm.hpp>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/services/OrbUtils.h"

namespace grove {
namespace {
engine::Transform* Named(const engine::GameObject* root, const char* name) {
    engine::GameObject* found = OrbUtils::FindGameObjectByNameInAllChildren(root, name);
    return found ? found->transform() : nullptr;
}
}  // namespace

void GameMap::LoadState() {
    tran_left = Named(gameObject(), "left");
    tran_right = Named(gameObject(), "right");
    tran_up = Named(gameObject(), "up");
    tran_down = Named(gameObject(), "down");
    tran_Art_left = Named(gameObject(), "Art_left");
    tran_Art_right = Named(gameObject(), "Art_right");
    tran_Art_up = Named(gameObject(), "Art_up");
    tran_Art_down = Named(gameObject(), "Art_down");
}

void GameMap::Update() {
    engine::Transform* left = tran_left.get();
    engine::Transform* artLeft = tran_Art_left.get();
    // The left pair stands for all four sides, so without it none of them is updated.
    if (!left || !artLeft) return;
    glm::vec3 gap = left->position() - artLeft->position();
    // Compares squares: 1e-10 is a gap of 0.00001 units.
    if (glm::dot(gap, gap) < 1e-10f) return;
    // A marker scale of 12 stretches a piece to a local x of 12; its y and z keep their values.
    float length = tran_Size ? tran_Size->localScale().x : 1.0f;
    const engine::Ref<engine::Transform>* pairs[4][2] = {{&tran_left, &tran_Art_left},
                                                         {&tran_right, &tran_Art_right},
                                                         {&tran_up, &tran_Art_up},
                                                         {&tran_down, &tran_Art_down}};
    for (auto& pair : pairs) {
        engine::Transform* marker = pair[0]->get();
        engine::Transform* art = pair[1]->get();
        if (!marker || !art) continue;
        art->SetPosition(marker->position());
        glm::vec3 scale = art->localScale();
        art->SetLocalScale({length, scale.y, scale.z});
    }
    if (engine::MeshRenderer* ground = meshRenderer.get()) {
        glm::vec3 own = transform()->localScale();
        // Follows the map object's own scale, not that of tran_Map: a scale of 3 by 3 gives a
        // tiling of 6 by 6.
        ground->material().tiling = {2 * own.x, 2 * own.y};
    }
}

void GameMap::RemapRefs(const engine::CloneMap& map) {
    map.Remap(tran_Map);
    map.Remap(tran_Size);
    map.Remap(meshRenderer);
    map.Remap(ps_levelUp);
    // Pointers, so that the members themselves are remapped and not copies.
    for (auto* ref : {&tran_left, &tran_right, &tran_up, &tran_down, &tran_Art_left, &tran_Art_right,
                      &tran_Art_up, &tran_Art_down})
        map.Remap(*ref);
}

}  // namespace grove
