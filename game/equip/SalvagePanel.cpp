/*
 * Shows what salvaging an item returns and carries it out when confirmed. Open hands the item over
 * through the setup callback, which has to run before SuperOnStart, since that method fills the
 * window from it and leaves it blank without one.
 */
#include "game/equip/SalvagePanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/DrawTemplate.h"
#include "game/config/EquipTemplate.h"
#include "game/equip/EquipItem.h"
#include "game/equip/EquipWindow.h"
#include "game/rules/EquipManager.h"
#include "game/save/LargeNumberController.h"
#include "game/ui/UGUIAtlas.h"

namespace grove {

void SalvagePanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(btn_close);
    map.Remap(btn_Salvage);
    map.Remap(equipItem);
    map.Remap(equipItem_2);
    map.Remap(tx_gold);
    map.Remap(tx_drawing);
    map.Remap(img_drawing);
}

SalvagePanel* SalvagePanel::Open(std::shared_ptr<EquipData> d) {
    if (!d) return nullptr;
    // The lambda holds its own shared pointer, so the item stays alive until the panel has it.
    return EquipWindow::Open<SalvagePanel>(kPath, [d](SalvagePanel* panel) { panel->equipData = d; });
}

void SalvagePanel::SuperOnAwake() {
    if (auto* b = btn_close.get()) b->onClick().Add(this, &SalvagePanel::OnClickClose);
    if (auto* b = btn_Salvage.get()) b->onClick().Add(this, &SalvagePanel::OnClickSalvage);
}

void SalvagePanel::SuperOnStart() {
    if (!equipData) return;
    if (EquipItem* tile = equipItem.get()) tile->LoadEquipData(equipData);
    // Both tiles get the same item; what sets them apart is the role each has from the content,
    // where Salvage shows "lv.1".
    if (EquipItem* tile = equipItem_2.get()) tile->LoadEquipData(equipData);
    // These amounts are for display. SalvageEquip receives only the item's id, not these numbers.
    gold = EquipManager::SalvageGold(equipData->level);
    drawing = EquipManager::SalvageDrawing(equipData->level);
    if (engine::Text* t = tx_gold.get()) t->text = "+" + LargeNumberController::ToText(gold);
    if (engine::Text* t = tx_drawing.get()) t->text = "+" + std::to_string(drawing);
    const auto& temp = equipData->tempData();
    // Without a template or a blueprint row the authored icon stays.
    if (engine::Image* icon = img_drawing.get(); icon && temp && temp->drawTemp)
        icon->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, temp->drawTemp->icon));
}

void SalvagePanel::OnClickSalvage() {
    if (EquipManager* equip = EquipManager::Instance(); equip && equipData)
        equip->SalvageEquip(equipData->instanceID);
    // The window closes even when there was no manager or item to salvage.
    OnClickClose();
}

void SalvagePanel::OnClickClose() {
    if (closed_) return;
    closed_ = true;
    PopOutAndDestroy(btn_close.get());
}

}  // namespace grove
