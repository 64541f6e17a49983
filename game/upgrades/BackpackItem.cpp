/*
 * Fills one backpack row from a material's table row, taking the icon from the atlas and the
 * amount from PlayerUpwardProp.
 */
#include "game/upgrades/BackpackItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/BranchTemplate.h"
#include "game/ui/UGUIAtlas.h"
#include "game/world/PlayerUpwardProp.h"

namespace grove {

void BackpackItem::RemapRefs(const engine::CloneMap& map) {
    map.Remap(img_icon);
    map.Remap(tx_count);
}

// The amount is read once, at this call; a later change shows only after another call.
void BackpackItem::SetBackpackData(const BranchTemplate& row) {
    if (engine::Image* icon = img_icon.get())
        icon->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, row.iconSprite));
    if (engine::Text* count = tx_count.get())
        count->text = std::to_string(PlayerUpwardProp::GetBranchTypeCount(row.branchType));
}

}  // namespace grove
