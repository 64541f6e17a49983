/*
 * Draws one row of the upgrade list and buys the next level on a click. SetData stores the tree
 * and draws what depends on the material alone, then UpdateInfo picks one of the row's states:
 * locked, for sale, no readable price, waiting for a higher camp, or at the maximum. Each state
 * sets both the objects it shows and those it hides, because a recycled row still carries the
 * state of the tree it showed before. A successful purchase redraws the row, plays the particles
 * and then tells the listeners.
 */
#include "game/upgrades/UpgradeItem.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/base/Show.h"
#include "game/config/BranchTemplate.h"
#include "game/config/SKUtilsText.h"
#include "game/config/StringTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/DataManager.h"
#include "game/rules/GoldPurchase.h"
#include "game/rules/MaterialUpgrade.h"
#include "game/save/Archives.h"
#include "game/save/LargeNumberController.h"
#include "game/ui/GuidePanel.h"
#include "game/ui/UGUIAtlas.h"
#include "game/upgrades/UpgradeText.h"
#include "game/world/PlayerUpwardProp.h"

namespace grove {

void UpgradeItem::RemapRefs(const engine::CloneMap& map) {
    map.Remap(img_icon);
    map.Remap(img_icon_2);
    map.Remap(btn_upgrade);
    map.Remap(tx_count);
    map.Remap(tx_name);
    map.Remap(tx_level);
    map.Remap(tx_price);
    map.Remap(tx_capt);
    map.Remap(tx_unlock);
    map.Remap(go_unlocked);
    map.Remap(go_ununlocked);
    map.Remap(go_btn_upgrade);
    map.Remap(go_un_btn_upgrade);
    map.Remap(go_max_btn_upgrade);
    map.Remap(go_CanUp);
    map.Remap(ps_levelUp);
}

void UpgradeItem::Awake() {
    if (engine::Button* button = btn_upgrade.get()) button->onClick().Add(this, &UpgradeItem::OnClickUpgrade);
}

void UpgradeItem::SetData(std::shared_ptr<TreeTemplate> tree) {
    propUIData = std::move(tree);
    if (!propUIData) return;
    const auto& branch = propUIData->defaultBranch;
    // A tree without a default branch keeps the icon, count and name already on the row, while its
    // level and price are still drawn.
    if (branch) {
        auto sprite = UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, branch->iconSprite);
        if (engine::Image* icon = img_icon.get()) icon->SetSprite(sprite);
        if (engine::Image* icon = img_icon_2.get()) icon->SetSprite(sprite);
        // The carried count is written only here, so UpdateInfo alone does not refresh it.
        if (engine::Text* count = tx_count.get())
            count->text = std::to_string(PlayerUpwardProp::GetBranchTypeCount(branch->branchType));
        if (engine::Text* name = tx_name.get()) name->text = branch->name ? branch->name->text : branch->key;
    }
    UpdateInfo();
}

void UpgradeItem::UpdateInfo() {
    if (!propUIData) return;
    const TreeTemplate& tree = *propUIData;
    // A locked tree returns before the button states are touched; they lie in whatever state they
    // had and are set again once the tree is unlocked.
    if (!MaterialUpgrade::IsUnlocked(tree)) {
        SKUtils::SetTextTempFormat(tx_unlock.get(), "@Level", tree.unlockPlayerLevel);
        Show(go_ununlocked, true);
        Show(go_unlocked, false);
        return;
    }
    Show(go_unlocked, true);
    Show(go_ununlocked, false);
    if (engine::Text* level = tx_level.get()) level->text = UpgradeText::Level(MaterialUpgrade::Level(tree));
    auto price = MaterialUpgrade::Price(tree);
    // For sale needs both a level below the cap and a price; the price is dereferenced only after
    // this check.
    if (MaterialUpgrade::IsBelowCap(tree) && price) {
        bool affordable = GoldPurchase::CanAfford(*price);
        Show(go_CanUp, affordable);
        if (engine::Text* text = tx_price.get()) text->text = UpgradeText::Price(*price, affordable);
        // The buy button shows even when the gold falls short; only the go_CanUp mark and the
        // price colour tell the difference.
        Show(go_btn_upgrade, true);
        Show(go_un_btn_upgrade, false);
        Show(go_max_btn_upgrade, false);
        // The guide points at this row's button only while the stored Guide count is exactly 3 and
        // the price can be paid. Each redraw in that state asks for it again.
        if (affordable && Archives::GetArchiveCount(ArchivesType::Guide, 0) == 3)
            if (GuidePanel* guide = GuidePanel::Instance.get()) guide->StartGuide(btn_upgrade.get());
        return;
    }
    Show(go_btn_upgrade, false);
    Show(go_CanUp, false);
    if (MaterialUpgrade::IsBelowCap(tree)) {
        // No price that can be read: nothing is offered, and no maximum is claimed either.
        Show(go_un_btn_upgrade, false);
        Show(go_max_btn_upgrade, false);
        return;
    }
    // The tree is at its cap here. With a camp level of 4 and a CampMaxLevel of 6 the caption
    // names camp level 5; at camp level 6 the maximum is shown instead. The camp level is cast
    // because CampMaxLevel is compared as a float.
    if (DataManager::Instance().CampMaxLevel != static_cast<float>(DataManager::GetCampLevel())) {
        SKUtils::SetTextTempFormat(tx_capt.get(), "@Camp", DataManager::GetCampLevel() + 1);
        Show(go_un_btn_upgrade, true);
        Show(go_max_btn_upgrade, false);
    } else {
        Show(go_max_btn_upgrade, true);
        Show(go_un_btn_upgrade, false);
    }
}

void UpgradeItem::PlayLevelUp() {
    if (engine::ParticleSystem* particles = ps_levelUp.get()) particles->Play();
}

void UpgradeItem::OnClickUpgrade() {
    // A refused purchase leaves the row as it is, with no particles and no event.
    if (!propUIData || !MaterialUpgrade::Buy(*propUIData)) return;
    UpdateInfo();
    PlayLevelUp();
    ED_OnClickUp.Invoke();
}

}  // namespace grove
