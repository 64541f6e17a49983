/*
 * Gives a material drop its icon and handles its collection: one unit goes to the carried stack,
 * then the map clears the drop under its saved index.
 */
#include "game/world/Branch.h"

#include "engine/render/SpriteRenderer.h"
#include "game/config/BranchTemplate.h"
#include "game/ui/UGUIAtlas.h"
#include "game/world/MapManager.h"
#include "game/world/PlayerUpwardProp.h"

namespace grove {

void Branch::SetBranchTemp(std::shared_ptr<BranchTemplate> temp) {
    branchTemp = std::move(temp);
    // A null template clears the icon, so a reused drop does not show its former material.
    if (engine::SpriteRenderer* icon = sprite_Icon.get())
        icon->SetSprite(branchTemp ? UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, branchTemp->iconSprite)
                                   : nullptr);
}

void Branch::Pickup() {
    if (branchTemp)
        if (PlayerUpwardProp* stack = PlayerUpwardProp::Instance.get())
            stack->AddToUpward(branchTemp->branchType);
    // Runs even when no unit was added, so a drop without a template is cleared from the map too.
    if (MapManager* map = MapManager::Current()) map->CleanBranch(indexSave);
}

void Branch::RemapRefs(const engine::CloneMap& map) {
    DropItem::RemapRefs(map);
    map.Remap(sprite_Icon);
}

}  // namespace grove
