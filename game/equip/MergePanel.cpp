/*
 * Lets the player pick three list tiles and merge their items. A tap on a list tile puts it in the
 * first empty place of lis_SelectItem, the slot tiles mirror that choice, and the merge button
 * appears once all three places are filled. The places refer to tiles of equipItems, so whatever
 * rebuilds the list must also empty them. Locks on list tiles keep out items of another quality,
 * and tapping the first slot cancels the whole choice.
 */
#include "game/equip/MergePanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/base/Show.h"
#include "game/equip/EquipItem.h"
#include "game/equip/EquipWindow.h"
#include "game/rules/EquipManager.h"

namespace grove {
namespace {

void ShowTile(const engine::Ref<EquipItem>& tile, bool on) {
    if (EquipItem* t = tile.get()) t->gameObject()->SetActive(on);
}

}  // namespace

void MergePanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    for (auto* b : {&btn_close, &btn_Merge, &btn_Filter}) map.Remap(*b);
    for (auto* g : {&go_btn_UnMerge, &go_Select, &go_Tips, &go_Data, &go_select_mask_1, &go_select_mask_2})
        map.Remap(*g);
    map.Remap(tran_List);
    map.Remap(tran_TypeList);
    for (auto* t : {&equipItem_next, &equipItem_select_0, &equipItem_select_1, &equipItem_select_2})
        map.Remap(*t);
    map.Remap(toole);
}

MergePanel* MergePanel::Open() {
    return EquipWindow::Open<MergePanel>(kPath, {});
}

void MergePanel::SuperOnAwake() {
    if (auto* b = btn_close.get()) b->onClick().Add(this, &MergePanel::OnClickClose);
    if (auto* b = btn_Filter.get()) b->onClick().Add(this, &MergePanel::OnClickFilter);
    if (auto* b = btn_Merge.get()) b->onClick().Add(this, &MergePanel::OnClickMerge);
    // EquipItem raises this event only in the MergeSelect and MergeList roles, so the slot tiles
    // need one of them for their taps to arrive here.
    if (EquipItem* t = equipItem_select_0.get()) t->ED_OnClickSelf.Add(this, &MergePanel::OnClickSelect0);
    if (EquipItem* t = equipItem_select_1.get()) t->ED_OnClickSelf.Add(this, &MergePanel::OnClickSelect1);
    if (EquipItem* t = equipItem_select_2.get()) t->ED_OnClickSelf.Add(this, &MergePanel::OnClickSelect2);
    if (engine::Transform* bar = tran_TypeList.get())
        for (engine::Toggle* toggle : bar->gameObject()->GetComponentsInChildren<engine::Toggle>(true))
            toggle->onValueChanged.Add([this](bool on) {
                // A toggle that turns off is ignored; the one that turns on does the filtering.
                if (on) OnToggleChange();
            });
}

void MergePanel::SuperOnStart() {
    HideChoice();
    UpdateList();
    UpdateButton();
    listener_ = EquipManager::AddCallback([this](CallBackType t) { OnEquipChange(t); }, this);
    listening_ = true;
}

void MergePanel::OnDestroy() {
    if (listening_) EquipManager::RemoveCallback(listener_);
    listening_ = false;
}

void MergePanel::OnEquipChange(CallBackType t) {
    if (t == CallBackType::Add || t == CallBackType::Remove) {
        UpdateList();
        return;
    }
    // The redraw does not touch a list tile's visibility, lock or select flag, so the filter and
    // the choice survive it. An added or removed item goes through UpdateList instead and loses
    // both.
    for (auto& ref : equipItems)
        if (EquipItem* tile = ref.get()) tile->UpdateEquipData();
}

// Only hides the objects. The places in lis_SelectItem stay filled, and the callers empty them.
void MergePanel::HideChoice() {
    Show(go_Select, false);
    for (auto* t : {&equipItem_next, &equipItem_select_0, &equipItem_select_1, &equipItem_select_2})
        ShowTile(*t, false);
}

void MergePanel::UpdateList() {
    // A rebuilt list forgets the choice: its tiles are gone.
    HideChoice();
    for (auto& slot : lis_SelectItem) slot = nullptr;
    for (auto& ref : equipItems)
        if (EquipItem* tile = ref.get()) {
            tile->gameObject()->SetActive(false);
            engine::World::Destroy(tile->gameObject());
        }
    equipItems.clear();
    EquipManager* equip = EquipManager::Instance();
    engine::Transform* list = tran_List.get();
    if (equip && list) {
        for (const auto& d : equip->SortedEquips()) {
            EquipItem* tile = EquipItem::Create(list, EquipStateType::MergeList);
            if (!tile) continue;
            // A tile from the pool may have been used before; clearing first keeps one tap from
            // being handled twice.
            tile->ED_OnClickSelf.Clear();
            tile->ED_OnClickSelf.Add(this, &MergePanel::OnClickEquipItem);
            tile->LoadEquipData(d);
            // Loading data leaves the select and lock flags alone, so both are set here for each
            // tile.
            tile->SetSelect(false);
            // Nothing merges past the top quality.
            tile->SetLock(d->quality + 1 >= EquipManager::QualityCount());
            equipItems.emplace_back(tile);
        }
    }
    ShowAllEquipList();
    UpdateButton();
}

// Compares tiles, not items. Empty places would match null, which OnClickEquipItem has already
// turned down.
bool MergePanel::Chosen(const EquipItem* tile) const {
    for (const auto& slot : lis_SelectItem)
        if (slot.get() == tile) return true;
    return false;
}

// The first tile chosen is the lead: it narrows the list to its kind and fills the preview and all
// three slots. The next two taps fill the remaining places.
void MergePanel::OnClickEquipItem(EquipItem* tile) {
    if (!tile || !tile->equipData || Chosen(tile) || tile->b_lock || tile->b_select) return;
    Show(go_Select, true);
    const auto& d = tile->equipData;
    if (!lis_SelectItem[0]) {
        ShowTypeEquipList(d->equipType());
        for (auto* t : {&equipItem_next, &equipItem_select_0, &equipItem_select_1, &equipItem_select_2})
            if (EquipItem* slot = t->get()) {
                slot->gameObject()->SetActive(true);
                slot->LoadEquipData(d);
            }
        Show(go_select_mask_1, true);
        Show(go_select_mask_2, true);
        lis_SelectItem[0] = tile;
    } else if (!lis_SelectItem[1]) {
        // ClearSlot can leave this place empty while the third is filled. The order of the checks
        // makes the next tap close that gap first.
        lis_SelectItem[1] = tile;
        if (EquipItem* slot = equipItem_select_1.get()) slot->LoadEquipData(d);
        Show(go_select_mask_1, false);
    } else if (!lis_SelectItem[2]) {
        lis_SelectItem[2] = tile;
        if (EquipItem* slot = equipItem_select_2.get()) slot->LoadEquipData(d);
        Show(go_select_mask_2, false);
    } else {
        return;
    }
    tile->SetSelect(true);
    // Locks the tiles of the same kind whose quality differs: with a lead of quality 2, a quality
    // 3 item of that kind can no longer be picked. OnClickSelect0 works these locks out again.
    for (auto& ref : equipItems)
        if (EquipItem* other = ref.get(); other && other->equipData &&
                                          other->equipData->equipType() == d->equipType() &&
                                          other->equipData->quality != d->quality)
            other->SetLock(true);
    UpdateButton();
}

void MergePanel::ShowAllEquipList() {
    for (auto& ref : equipItems)
        if (EquipItem* tile = ref.get()) tile->gameObject()->SetActive(true);
}

void MergePanel::ShowTypeEquipList(EquipType type) {
    for (auto& ref : equipItems)
        if (EquipItem* tile = ref.get())
            tile->gameObject()->SetActive(tile->equipData && tile->equipData->equipType() == type);
}

void MergePanel::OnToggleChange() {
    engine::ToggleGroup* group = toole.get();
    if (!group) return;
    auto active = group->ActiveToggles();
    if (active.empty()) return;
    const std::string& name = active.front()->gameObject()->name();
    // The filter is the part of the toggle's name after the first underscore, so "tg_All" gives
    // "All". Renaming a toggle in the content therefore changes what it filters.
    size_t at = name.find('_');
    std::string kind = at == std::string::npos ? "" : name.substr(at + 1);
    if (kind == "All") {
        ShowAllEquipList();
        return;
    }
    // A name that matches no kind leaves the list as it is.
    if (auto type = EnumFromName<EquipType>(kind)) ShowTypeEquipList(*type);
}

// Gives up all three places, since the other two were chosen to go with the lead.
void MergePanel::OnClickSelect0(EquipItem*) {
    // Read before the places are emptied below; a quality of -1 means there was no lead and no
    // lock needs to change.
    EquipType kind = EquipType::None;
    int quality = -1;
    if (EquipItem* lead = lis_SelectItem[0].get(); lead && lead->equipData) {
        kind = lead->equipData->equipType();
        quality = lead->equipData->quality;
    }
    HideChoice();
    for (auto& slot : lis_SelectItem) {
        if (EquipItem* tile = slot.get()) tile->SetSelect(false);
        slot = nullptr;
    }
    for (auto& ref : equipItems)
        if (EquipItem* tile = ref.get(); tile && tile->equipData) {
            // Goes back to the lock UpdateList gave, where only the top quality is locked.
            if (tile->equipData->equipType() == kind && quality >= 0)
                tile->SetLock(tile->equipData->quality + 1 >= EquipManager::QualityCount());
            tile->gameObject()->SetActive(true);
        }
    UpdateButton();
}

// Takes slot 1 or 2. The lead, the kind filter and the quality locks remain, so another item can
// be picked at once. The slot tile is not reloaded; its mask is turned on again instead.
void MergePanel::ClearSlot(int slot) {
    if (EquipItem* tile = lis_SelectItem[slot].get()) {
        tile->SetSelect(false);
        lis_SelectItem[slot] = nullptr;
        Show(slot == 1 ? go_select_mask_1 : go_select_mask_2, true);
    }
    UpdateButton();
}

void MergePanel::OnClickSelect1(EquipItem*) {
    ClearSlot(1);
}

void MergePanel::OnClickSelect2(EquipItem*) {
    ClearSlot(2);
}

// Shows either the merge button or its disabled counterpart, never both, so it has to run after
// each change to the places.
void MergePanel::UpdateButton() {
    bool full = lis_SelectItem[0] && lis_SelectItem[1] && lis_SelectItem[2];
    if (engine::Button* merge = btn_Merge.get()) merge->gameObject()->SetActive(full);
    Show(go_btn_UnMerge, !full);
}

void MergePanel::OnClickFilter() {
    engine::Transform* bar = tran_TypeList.get();
    if (!bar) return;
    // A tween still running from an earlier tap would fight over the same scale. SetTarget below
    // is what lets Kill find it.
    engine::Tweens::Kill(bar);
    glm::vec3 scale = bar->localScale();
    // Only the height changes, to 0 when the bar is open and to 1 when it is closed.
    scale.y = b_openFilter ? 0.0f : 1.0f;
    engine::Tweens::Scale(bar, scale, 0.4f).SetTarget(bar);
    // Flipped at once, not when the tween ends, so a tap halfway turns the bar back.
    b_openFilter = !b_openFilter;
}

void MergePanel::OnClickMerge() {
    EquipItem* chosen[3] = {lis_SelectItem[0].get(), lis_SelectItem[1].get(), lis_SelectItem[2].get()};
    for (EquipItem* tile : chosen)
        if (!tile || !tile->equipData) return;
    HideChoice();
    // The ids are copied out before the merge, because inventory callbacks can lead to UpdateList,
    // which empties the places and destroys these tiles.
    double ids[3] = {chosen[0]->equipData->instanceID, chosen[1]->equipData->instanceID,
                     chosen[2]->equipData->instanceID};
    for (auto& slot : lis_SelectItem) slot = nullptr;
    if (EquipManager* equip = EquipManager::Instance()) equip->MergeNextQuality(ids[0], ids[1], ids[2]);
    // Rebuilds the list whether or not the merge took place, so the choice is gone either way.
    UpdateList();
    UpdateButton();
}

void MergePanel::OnClickClose() {
    if (closed_) return;
    closed_ = true;
    PopOutAndDestroy(btn_close.get());
}

}  // namespace grove
