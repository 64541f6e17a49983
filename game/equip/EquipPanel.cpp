/*
 * Fills the equipment window with item and blueprint tiles and keeps them in step with the
 * inventory. SuperOnStart builds both lists and then subscribes; an added or removed item rebuilds
 * everything, while other changes redraw the tiles in place. Both kinds of tile share equipItems,
 * so one loop clears them all.
 */
#include "game/equip/EquipPanel.h"

#include "engine/ui/Selectable.h"
#include "game/equip/BtnBarEquip.h"
#include "game/equip/EquipItem.h"
#include "game/equip/EquipWindow.h"
#include "game/equip/MergePanel.h"
#include "game/rules/EquipManager.h"
#include "game/rules/GameManager.h"

namespace grove {

void EquipPanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(btn_close);
    map.Remap(btn_BySlot);
    map.Remap(btn_Merge);
    for (auto& slot : Btn_Equips) map.Remap(slot);
    map.Remap(tran_Equips);
    map.Remap(tran_Drawings);
    map.Remap(playerModel);
}

void EquipPanel::SuperOnAwake() {
    if (auto* b = btn_close.get()) b->onClick().Add(this, &EquipPanel::OnClickClose);
    if (auto* b = btn_BySlot.get()) b->onClick().Add(this, &EquipPanel::OnClickMerge);
    if (auto* b = btn_Merge.get()) b->onClick().Add(this, &EquipPanel::OnClickMerge);
}

void EquipPanel::SuperOnStart() {
    if (engine::GameObject* model = playerModel.get()) model->SetActive(true);
    InitAllItem();
    listener_ = EquipManager::AddCallback([this](CallBackType t) { OnEquipChange(t); }, this);
    // Tells OnDestroy whether listener_ holds a key that has to be removed.
    listening_ = true;
}

void EquipPanel::OnDestroy() {
    if (listening_) EquipManager::RemoveCallback(listener_);
    listening_ = false;
}

void EquipPanel::OnEquipChange(CallBackType t) {
    if (t == CallBackType::Add || t == CallBackType::Remove) {
        InitAllItem();
        return;
    }
    // Blueprint tiles are in this vector too, but UpdateEquipData returns at once for them because
    // they hold no item; they follow their count through their own subscription.
    for (auto& ref : equipItems)
        if (EquipItem* tile = ref.get()) tile->UpdateEquipData();
}

void EquipPanel::InitAllItem() {
    for (auto& ref : equipItems)
        if (EquipItem* tile = ref.get()) {
            // Out of the layout at once; the object goes at the end of the frame.
            tile->gameObject()->SetActive(false);
            engine::World::Destroy(tile->gameObject());
        }
    // InitEquip and InitDrawing only append, so the old references must be gone before they run.
    equipItems.clear();
    InitEquip();
    InitDrawing();
}

void EquipPanel::InitEquip() {
    EquipManager* equip = EquipManager::Instance();
    engine::Transform* list = tran_Equips.get();
    if (!equip || !list) return;
    for (const auto& d : equip->SortedEquips()) {
        // Worn items get a tile as well; the BackPackList role makes it hide itself, so wearing or
        // taking off an item needs no rebuild.
        EquipItem* tile = EquipItem::Create(list, EquipStateType::BackPackList);
        if (!tile) continue;
        tile->LoadEquipData(d);
        equipItems.emplace_back(tile);
    }
}

void EquipPanel::InitDrawing() {
    engine::Transform* list = tran_Drawings.get();
    if (!list) return;
    for (const auto& row : GameManager::DrawTemps()) {
        // Rows with a count of zero also get a tile, which stays hidden until a redraw finds a
        // count.
        EquipItem* tile = EquipItem::Create(list, EquipStateType::BackPackList);
        if (!tile) continue;
        tile->LoadDrawData(row);
        equipItems.emplace_back(tile);
    }
}

void EquipPanel::OnClickMerge() {
    MergePanel::Open();
}

void EquipPanel::OnClickClose() {
    // Lets only the first tap through, so the closing is not started twice.
    if (closed_) return;
    closed_ = true;
    // SuperOnStart switched the model on; it is switched off before the window starts to go.
    if (engine::GameObject* model = playerModel.get()) model->SetActive(false);
    PopOutAndDestroy(btn_close.get());
}

}  // namespace grove
