/*
 * Switches off tree and drop contacts with every layer but the one each needs, after a
 * compile-time check that the numbers agree with Tree and DropItem.
 */
#include "content/prefabs/WorldLayers.h"

#include "engine/physics/Physics.h"
#include "game/world/DropItem.h"
#include "game/world/Tree.h"

namespace grove::content {

static_assert(kCollectLayer == DropItem::kCollectLayer && kHarvestLayer == Tree::kHarvestLayer);

void SetWorldLayerMatrix() {
    for (int a = 0; a < 32; ++a) {
        // True means ignore: for trees, a = 11 gives false and stays on, a = 10 gives true.
        engine::Physics::IgnoreLayerCollision(a, kTreeLayer, a != kHarvestLayer);
        engine::Physics::IgnoreLayerCollision(a, kDropLayer, a != kCollectLayer);
    }
    engine::Physics::IgnoreLayerCollision(kCollectLayer, kHarvestLayer);
}

}  // namespace grove::content
