/*
 * Fills one card with a material's icon, name, level and next price, and buys that level on a
 * click. The owner hands in the tree through SetData, which draws the fixed parts and then lets
 * UpdateInfo draw the parts that change. After a purchase the card redraws nothing itself: it
 * raises its two events and leaves the choice of the next tree to the listeners.
 */
#include "game/upgrades/UpgradeCanUp.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/BranchTemplate.h"
#include "game/config/StringTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/GoldPurchase.h"
#include "game/rules/MaterialUpgrade.h"
#include "game/ui/UGUIAtlas.h"
#include "game/upgrades/UpgradeText.h"

namespace grove {

void UpgradeCanUp::RemapRefs(const engine::CloneMap& map) {
    map.Remap(img_icon);
    map.Remap(btn_upgrade);
    map.Remap(tx_level);
    map.Remap(tx_name);
    map.Remap(tx_price);
}

void UpgradeCanUp::Awake() {
    if (engine::Button* button = btn_upgrade.get())
        button->onClick().Add(this, &UpgradeCanUp::OnClickUpgrade);
}

void UpgradeCanUp::SetData(std::shared_ptr<TreeTemplate> tree) {
    propUIData = std::move(tree);
    if (!propUIData) return;
    if (const auto& branch = propUIData->defaultBranch) {
        if (engine::Image* icon = img_icon.get())
            icon->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, branch->iconSprite));
        if (engine::Text* name = tx_name.get()) name->text = branch->name ? branch->name->text : branch->key;
    }
    UpdateInfo();
}

// Leaves the old texts standing where it returns early: all of them for a locked tree, the price
// for a tree at its cap.
void UpgradeCanUp::UpdateInfo() {
    if (!propUIData || !MaterialUpgrade::IsUnlocked(*propUIData)) return;
    if (engine::Text* level = tx_level.get())
        level->text = UpgradeText::Level(MaterialUpgrade::Level(*propUIData));
    if (!MaterialUpgrade::IsBelowCap(*propUIData)) return;
    if (auto price = MaterialUpgrade::Price(*propUIData))
        if (engine::Text* text = tx_price.get())
            text->text = UpgradeText::Price(*price, GoldPurchase::CanAfford(*price));
}

void UpgradeCanUp::OnClickUpgrade() {
    if (!propUIData) return;
    // The purchase and the events can lead a listener to call SetData, which replaces propUIData;
    // this copy keeps the bought tree alive and the same for both steps.
    auto tree = propUIData;
    if (!MaterialUpgrade::Buy(*tree)) return;
    // The bought tree is announced first, while the rows can still be matched to it; the plain
    // event then lets the panel pick the next card.
    ED_OnUpgradeUp.Invoke(tree);
    ED_OnClickUp.Invoke();
}

}  // namespace grove
