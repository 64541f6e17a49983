/*
 * Shows one item and lets the player wear, upgrade or salvage it. Open hands the item over in a
 * setup callback; SuperOnStart then writes the texts that stay fixed, such as name and rarity
 * lines, and subscribes to changes of this item by its instance id. UpdateData redraws what can
 * change: level, gain, costs, masks and buttons. It also sets b_CanUpgrade, which both upgrade
 * handlers check before acting. Wearing, taking off and salvaging all end by closing the window.
 */
#include "game/equip/EquipDataPanel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/Show.h"
#include "game/config/DrawTemplate.h"
#include "game/config/EquipTemplate.h"
#include "game/config/GainTemplate.h"
#include "game/config/RarityEffectTemplate.h"
#include "game/config/SKUtilsText.h"
#include "game/config/StringTemplate.h"
#include "game/equip/EquipItem.h"
#include "game/equip/EquipWindow.h"
#include "game/equip/SalvagePanel.h"
#include "game/rules/Equation.h"
#include "game/rules/EquipManager.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/save/LargeNumberController.h"
#include "game/ui/UGUIAtlas.h"

namespace grove {
namespace {

constexpr const char* kPlain = "{0}/{1}";
// Colours just the first value, the amount held, red; the required amount keeps the normal colour.
constexpr const char* kShort = "<color=#FF0000>{0}</color>/{1}";

std::string Text(const std::shared_ptr<StringTemplate>& s) {
    return s ? s->text : "";
}

// What the gold counter shows now.
std::string GoldText() {
    // Prefers the live counter and falls back to the stored amount when no counter exists.
    if (CurrencyLargeNumber* counter = CurrencyLargeNumber::Instance(LargeNumberType::Gold))
        return LargeNumberController::ToText(counter->lis_Scientifics);
    return LargeNumberController::ToText(
        LargeNumberController::PlayerPrefsGet(EnumString(LargeNumberType::Gold)));
}

// Switches the whole game object, so a hidden button disappears rather than showing as disabled.
// An unset reference is skipped.
template <class B>
void ShowButton(const engine::Ref<B>& b, bool on) {
    if (B* button = b.get()) button->gameObject()->SetActive(on);
}

}  // namespace

void EquipDataPanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    for (auto* b : {&btn_close, &btn_rest, &btn_Unequip, &btn_Equip, &btn_Upgrade, &btn_MaxLevel})
        map.Remap(*b);
    map.Remap(equipItem);
    map.Remap(slider);
    for (auto* t : {&tx_name, &tx_introduce, &tx_attname, &tx_range, &tx_gold, &tx_drawing}) map.Remap(*t);
    map.Remap(ps_Upgrade);
    // The lines are plain structs held by value, so their references have to be remapped one by
    // one.
    for (AttributeData& a : attributeDatas) {
        map.Remap(a.go_Lock);
        map.Remap(a.tx_info);
    }
    map.Remap(go_Mask_Upgrade);
    map.Remap(go_Mask_MaxLevel);
    map.Remap(go_layout);
    map.Remap(img_Draw);
}

EquipDataPanel* EquipDataPanel::Open(std::shared_ptr<EquipData> d) {
    if (!d) return nullptr;
    // The lambda holds a shared_ptr copy, which keeps the item alive until the panel has taken it.
    return EquipWindow::Open<EquipDataPanel>(kPath, [d](EquipDataPanel* panel) { panel->equipData = d; });
}

void EquipDataPanel::SuperOnAwake() {
    if (auto* b = btn_close.get()) b->onClick().Add(this, &EquipDataPanel::OnClickClose);
    if (auto* b = btn_rest.get()) b->onClick().Add(this, &EquipDataPanel::OnClickRest);
    if (auto* b = btn_Unequip.get()) b->onClick().Add(this, &EquipDataPanel::OnClickUnequip);
    if (auto* b = btn_Equip.get()) b->onClick().Add(this, &EquipDataPanel::OnClickEquip);
    if (auto* b = btn_Upgrade.get()) b->onClick().Add(this, &EquipDataPanel::OnClickUpgrade);
    if (auto* b = btn_MaxLevel.get()) b->onClick().Add(this, &EquipDataPanel::OnClickMaxLevel);
}

void EquipDataPanel::SuperOnStart() {
    // Without an item nothing is filled in and no listener is added, which OnDestroy recognises by
    // listening_ being false.
    if (!equipData) return;
    if (EquipItem* tile = equipItem.get()) tile->LoadEquipData(equipData);
    const auto& temp = equipData->tempData();
    // An item without a table row shows its raw key as its name, and its other texts stay blank.
    if (engine::Text* t = tx_name.get()) t->text = temp ? Text(temp->str_name) : equipData->key;
    if (engine::Text* t = tx_introduce.get()) t->text = temp ? Text(temp->str_Introduce) : "";
    if (engine::Text* t = tx_attname.get())
        t->text = temp && temp->gainTemp ? Text(temp->gainTemp->str_name) : "";
    for (size_t k = 0; k < attributeDatas.size(); ++k) {
        const AttributeData& line = attributeDatas[k];
        // Lines and effects are matched by index. A line beyond the item's effects, or one with a
        // null effect, gets a null pointer here, and both its text and its lock are hidden.
        const RarityEffectTemplate* effect = temp && k < temp->lis_RarityEffectTemplate.size()
                                                 ? temp->lis_RarityEffectTemplate[k].get()
                                                 : nullptr;
        if (engine::Text* info = line.tx_info.get()) {
            info->gameObject()->SetActive(effect != nullptr);
            if (effect) {
                info->text = SKUtils::Format(Text(effect->str_Introduce),
                                             GamePlayerPrefs::DoubleToString(effect->AddChance),
                                             GamePlayerPrefs::DoubleToString(effect->AddEffect));
                engine::Color c = info->color;
                c.a = static_cast<int>(k) < equipData->quality ? 1.0f : 0.5f;
                info->color = c;
            }
        }
        Show(line.go_Lock, effect && static_cast<int>(k) >= equipData->quality);
    }
    UpdateData();
    listener_ = EquipManager::AddCallback(
        equipData->instanceID, [this](CallBackType) { UpdateData(); }, this);
    listening_ = true;
}

void EquipDataPanel::OnDestroy() {
    if (listening_ && equipData)
        EquipManager::RemoveCallback(EquipManager::IdKey(equipData->instanceID), listener_);
    listening_ = false;
}

void EquipDataPanel::UpdateData() {
    const EquipData* d = equipData.get();
    if (!d) return;
    EquipType type = d->equipType();
    // The cap depends on quality, so it is worked out again on each refresh and replaces the
    // default of 10.
    maxLevel = EquipManager::LevelCap(d->quality);
    if (engine::Slider* bar = slider.get()) {
        bar->maxValue = static_cast<float>(maxLevel);
        // Set without notifying, so that drawing the level does not fire the slider's change
        // event.
        bar->SetValueWithoutNotify(static_cast<float>(d->level));
    }
    float gain = 0;
    if (const auto& temp = d->tempData(); temp && temp->gainTemp)
        gain = Equation::EquipGain(temp->gainTemp->gainType, d->level, d->quality);
    // Rounds to two decimals by scaling: a gain of 1.256 becomes 125.6, then 126, and is shown as
    // +1.26.
    if (engine::Text* t = tx_range.get())
        t->text =
            "+" + GamePlayerPrefs::DoubleToString(std::nearbyint(static_cast<double>(gain) * 100.0) / 100.0);
    int gold = Equation::UpgradeEquipNeedGold(type, d->level);
    int need = Equation::UpgradeEquipNeedDrawing(type, d->level);
    int held = EquipManager::GetDrawingCount(type);
    bool hasGold = EquipManager::CompareTheSize(gold);
    const char* goldFormat = kPlain;
    const char* drawFormat = kPlain;
    // Below the cap, both upgrade buttons depend on the price of the next single level. Holding 3
    // blueprints of 5 needed masks both and turns the 3 red, even with enough gold. Gold and
    // blueprints are coloured independently, so both can be red at once.
    if (d->level < maxLevel) {
        Show(go_layout, true);
        b_CanUpgrade = held >= need && hasGold;
        Show(go_Mask_Upgrade, !b_CanUpgrade);
        Show(go_Mask_MaxLevel, !b_CanUpgrade);
        ShowButton(btn_Upgrade, b_CanUpgrade);
        ShowButton(btn_MaxLevel, b_CanUpgrade);
        if (held < need) drawFormat = kShort;
        if (!hasGold) goldFormat = kShort;
    } else {
        // At the cap the cost area, masks and buttons are all hidden, and the cleared flag makes
        // both upgrade handlers return early.
        b_CanUpgrade = false;
        Show(go_layout, false);
        Show(go_Mask_Upgrade, false);
        Show(go_Mask_MaxLevel, false);
        ShowButton(btn_Upgrade, false);
        ShowButton(btn_MaxLevel, false);
    }
    if (engine::Text* t = tx_gold.get())
        t->text = SKUtils::Format(goldFormat, GoldText(), std::to_string(gold));
    if (engine::Text* t = tx_drawing.get())
        t->text = SKUtils::Format(drawFormat, std::to_string(held), std::to_string(need));
    if (engine::Image* icon = img_Draw.get()) {
        const auto& temp = d->tempData();
        // A missing row or blueprint entry clears the sprite, so no icon from an earlier refresh
        // remains.
        icon->SetSprite(temp && temp->drawTemp
                            ? UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, temp->drawTemp->icon)
                            : nullptr);
    }
    EquipManager* equip = EquipManager::Instance();
    // With no manager the item counts as not worn, so the equip button is the one shown.
    bool worn = equip && equip->IsUseing(*d);
    ShowButton(btn_Unequip, worn);
    ShowButton(btn_Equip, !worn);
}

void EquipDataPanel::OnClickUpgrade() {
    EquipManager* equip = EquipManager::Instance();
    if (!b_CanUpgrade || !equip || !equipData) return;
    // The particle effect plays only when the manager reports that the upgrade took place.
    if (equip->UpgradeEquip(equipData->instanceID))
        if (engine::ParticleSystem* ps = ps_Upgrade.get()) ps->Play();
}

void EquipDataPanel::OnClickMaxLevel() {
    EquipManager* equip = EquipManager::Instance();
    if (!b_CanUpgrade || !equip || !equipData) return;
    if (equip->UpgradeEquipToMax(equipData->instanceID))
        if (engine::ParticleSystem* ps = ps_Upgrade.get()) ps->Play();
}

void EquipDataPanel::OnClickEquip() {
    if (EquipManager* equip = EquipManager::Instance(); equip && equipData) {
        // Wears the item the manager currently holds under this id, not the panel's own pointer.
        // If the id is no longer found, nothing is put on and the window still closes.
        EquipManager::Item live;
        if (equip->GetEquipByInstanceID(equipData->instanceID, live)) equip->UseEquipItem(live);
    }
    UpdateData();
    OnClickClose();
}

void EquipDataPanel::OnClickUnequip() {
    // The cancel call takes just the kind, so this check is what keeps it from taking off a
    // different item of the same kind.
    if (EquipManager* equip = EquipManager::Instance(); equip && equipData && equip->IsUseing(*equipData)) {
        equip->CancelUseEquipItem(equipData->equipType());
        UpdateData();
    }
    OnClickClose();
}

void EquipDataPanel::OnClickRest() {
    SalvagePanel::Open(equipData);
    OnClickClose();
}

void EquipDataPanel::OnClickClose() {
    // Several handlers end here, and the flag lets the closing animation and destruction start
    // once; later calls do nothing.
    if (closed_) return;
    closed_ = true;
    PopOutAndDestroy(btn_close.get());
}

}  // namespace grove
