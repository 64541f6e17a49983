/*
 * Shows one step of the gain ladder and offers the next one for sale. SetData can be called again
 * on the same item with another step; it turns the step number, the bought count and the player
 * level into one of four looks, and UpdatePriceButton adds price and affordability for the next
 * step. The item does not touch the bought count: OnClickUpgrade hands the purchase to
 * CharacterGains. Opening a tip raises ED_OnClickTips so that the owner can close the others.
 */
#include "game/upgrades/CharacterItem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/base/Show.h"
#include "game/config/CharacterGainTemplate.h"
#include "game/config/GainTemplate.h"
#include "game/config/SKUtilsText.h"
#include "game/config/StringTemplate.h"
#include "game/rules/CharacterGains.h"
#include "game/rules/GoldPurchase.h"
#include "game/ui/UGUIAtlas.h"
#include "game/ui/UGUITipsPanel.h"
#include "game/upgrades/UpgradeText.h"

namespace grove {

// ED_OnClickTips, the price and the step data are left out: a copy needs its own subscriber and
// its own SetData call.
CharacterItem::CharacterItem(const CharacterItem& other)
    : CommonInheritTool(other),
      img_Bg(other.img_Bg),
      img_Icon(other.img_Icon),
      img_Tips(other.img_Tips),
      btn_Tips(other.btn_Tips),
      btn_Upgrade(other.btn_Upgrade),
      go_Tips(other.go_Tips),
      go_Lock(other.go_Lock),
      go_Unlock(other.go_Unlock),
      go_CanUp(other.go_CanUp),
      tx_name(other.tx_name),
      tx_price(other.tx_price),
      tx_lock(other.tx_lock),
      tx_tips(other.tx_tips),
      sp_Have(other.sp_Have),
      sp_UnHave(other.sp_UnHave) {}

void CharacterItem::RemapRefs(const engine::CloneMap& map) {
    map.Remap(img_Bg);
    map.Remap(img_Icon);
    map.Remap(img_Tips);
    map.Remap(btn_Tips);
    map.Remap(btn_Upgrade);
    map.Remap(go_Tips);
    map.Remap(go_Lock);
    map.Remap(go_Unlock);
    map.Remap(go_CanUp);
    map.Remap(tx_name);
    map.Remap(tx_price);
    map.Remap(tx_lock);
    map.Remap(tx_tips);
}

void CharacterItem::Awake() {
    if (engine::Button* b = btn_Tips.get()) b->onClick().Add(this, &CharacterItem::OnClickTips);
    if (engine::Button* b = btn_Upgrade.get()) b->onClick().Add(this, &CharacterItem::OnClickUpgrade);
}

void CharacterItem::SetTipsHeight(float height) {
    engine::Image* tips = img_Tips.get();
    if (!tips) return;
    auto* rect = tips->gameObject()->transformAs<engine::RectTransform>();
    if (rect) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void CharacterItem::SetData(int level, int unlockLevel, int playerLevel, int qualityLevel,
                            std::shared_ptr<CharacterGainTemplate> row) {
    temp_gainData = std::move(row);
    UnlockLevel = unlockLevel;
    // The old look stays on screen, but with no step data OnClickUpgrade buys nothing.
    if (!temp_gainData) return;
    if (const auto& gain = temp_gainData->gainTemp) {
        if (engine::Image* icon = img_Icon.get())
            icon->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, gain->Icon));
        // Without a name string the gain's key stands in; an AddEffect of 5 ends the line in "
        // +5".
        if (engine::Text* name = tx_name.get())
            name->text = (gain->str_name ? gain->str_name->text : gain->key) + " +" +
                         std::to_string(temp_gainData->AddEffect);
        if (engine::Text* tip = tx_tips.get())
            tip->text = gain->str_Introduce ? gain->str_Introduce->text : "";
    }
    auto background = [this](const std::shared_ptr<engine::Sprite>& sprite) {
        if (engine::Image* bg = img_Bg.get()) bg->SetSprite(sprite);
    };
    // The player level is tested first, so a step above it looks locked whatever the bought count.
    // With 3 steps bought and the level reached, step 3 looks bought, step 4 shows its price and
    // step 5 is plain.
    if (playerLevel >= unlockLevel) {
        Show(go_Lock, false);
        if (level <= qualityLevel) {
            background(sp_Have);
            Show(go_Unlock, false);
            Show(go_CanUp, false);
            SetTipsHeight(kTipsHeight);
        } else if (level == qualityLevel + 1) {
            background(sp_UnHave);
            Show(go_Unlock, true);
            // go_CanUp is not set in this branch because UpdatePriceButton decides it from the
            // gold at hand.
            if (auto p = CharacterGains::Price(*temp_gainData)) UpdatePriceButton(*p);
            SetTipsHeight(kTipsHeightTall);
        } else {
            background(sp_UnHave);
            Show(go_Unlock, false);
            Show(go_CanUp, false);
            SetTipsHeight(kTipsHeight);
        }
        return;
    }
    Show(go_Lock, true);
    Show(go_Unlock, false);
    Show(go_CanUp, false);
    SKUtils::SetTextTempFormat(tx_lock.get(), "@Ui_CharacterPanel02", unlockLevel);
    background(sp_UnHave);
    SetTipsHeight(kTipsHeightTall);
}

// The price text is shown either way and only its formatting depends on affordability, while
// go_CanUp appears only when the gold suffices.
void CharacterItem::UpdatePriceButton(const Scientific& newPrice) {
    price = newPrice;
    bool affordable = GoldPurchase::CanAfford(price);
    Show(go_CanUp, affordable);
    if (engine::Text* text = tx_price.get()) text->text = UpgradeText::Price(price, affordable);
}

void CharacterItem::OnClickTips() {
    engine::GameObject* tips = go_Tips.get();
    if (!tips) return;
    bool open = !tips->activeSelf();
    tips->SetActive(open);
    // Raised on opening only, after the tip is already active; CharacterPanel answers by hiding
    // the tips of the other items.
    if (open) ED_OnClickTips.Invoke(this);
}

void CharacterItem::HideTips() {
    Show(go_Tips, false);
}

void CharacterItem::OnClickUpgrade() {
    // Only the next step carries a buy button; a recycled row that shows another one buys nothing.
    if (!temp_gainData || temp_gainData != CharacterGains::Next()) return;
    if (!CharacterGains::CanBuyNext()) {
        UGUITipsPanel::PopupForTemp("@coins");
        return;
    }
    CharacterGains::BuyNext();
}

void CharacterItem::Update() {
    engine::GameObject* tips = go_Tips.get();
    // Only a press made while the tip is open matters.
    if (!tips || !tips->activeSelf() || !engine::Input::GetMouseButtonDown()) return;
    engine::GameObject* selected = engine::EventSystem::currentSelectedGameObject();
    auto is = [selected](const engine::Ref<engine::Button>& b) {
        return b.get() && selected == b.get()->gameObject();
    };
    // A press on the item's own buttons leaves the tip alone. Hiding it on btn_Tips would make the
    // click that follows find it closed and open it again.
    if (!is(btn_Tips) && !is(btn_Upgrade)) HideTips();
}

}  // namespace grove
