/*
 * Shows one worn slot: Awake sets the badge for the slot's kind, and Start subscribes to equipment
 * changes of that kind and draws the current item. Each change runs the same refresh, which
 * creates the item tile on first need and afterwards reuses or hides it.
 */
#include "game/equip/BtnBarEquip.h"

#include "engine/ui/Selectable.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/equip/EquipItem.h"
#include "game/rules/EquipManager.h"
#include "game/ui/UGUIAtlas.h"

namespace grove {

void BtnBarEquip::RemapRefs(const engine::CloneMap& map) {
    map.Remap(btn_self);
    // The copy constructor leaves equipItem out, so a copied slot starts without a tile and
    // creates its own.
    map.Remap(equipItem);
}

void BtnBarEquip::LoadState() {
    engine::GameObject* icon = engine::SceneManager::FindInChildren(gameObject(), "img_typeicon");
    engine::Image* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    image->SetSprite(
        UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, "bar_type_" + EnumString(en_EquipType)));
    image->SetNativeSize();
}

void BtnBarEquip::Awake() {
    LoadState();
}

void BtnBarEquip::Start() {
    listener_ = EquipManager::AddCallback(
        en_EquipType, [this](CallBackType) { UpdateUseingEquip(); }, this);
    listening_ = true;
    UpdateUseingEquip();
}

void BtnBarEquip::OnDestroy() {
    // Removal uses the kind's name as key, so en_EquipType must not change after Start.
    if (listening_) EquipManager::RemoveCallback(EnumString(en_EquipType), listener_);
    listening_ = false;
}

void BtnBarEquip::UpdateUseingEquip() {
    EquipManager* equip = EquipManager::Instance();
    EquipManager::Item worn;
    if (!equip || !equip->GetUseingEquipItem(en_EquipType, worn)) {
        // An empty slot hides its tile instead of destroying it, ready for the next item.
        if (EquipItem* tile = equipItem.get()) tile->gameObject()->SetActive(false);
        return;
    }
    if (!equipItem) {
        equipItem = EquipItem::Create(transform(), EquipStateType::BackPackUse);
        if (EquipItem* tile = equipItem.get()) tile->transform()->SetLocalPosition({0, 0, 0});
    }
    if (EquipItem* tile = equipItem.get()) {
        tile->gameObject()->SetActive(true);
        tile->LoadEquipData(worn);
    }
}

}  // namespace grove
