/*
 * Runs the upgrade window: it builds the list rows, keeps the best-buy card on the current best
 * purchase and redraws both when gold or a material level changes. The scroll list asks for row
 * objects by model index and later asks to fill them by data index, and mDic_UpgradeItem links the
 * two steps. Purchases on the card or a row come back as events that choose the card anew. Both
 * outside subscriptions start in SuperOnStart and end on close or destruction, whichever comes
 * first.
 */
#include "game/upgrades/UpgradePanel.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/GameManager.h"
#include "game/rules/MaterialUpgrade.h"
#include "game/save/Archives.h"
#include "game/ui/ListScrollRect.h"
#include "game/ui/UIManager.h"
#include "game/upgrades/UpgradeCanUp.h"
#include "game/upgrades/UpgradeItem.h"

namespace grove {

// Copies only the scene references. The rows, the tree list and the subscriptions start empty, so
// a clone never removes a listener that belongs to its source.
UpgradePanel::UpgradePanel(const UpgradePanel& other)
    : UITool(other),
      btn_close(other.btn_close),
      upgradeCanUp(other.upgradeCanUp),
      upgradeItem(other.upgradeItem),
      scrollRect(other.scrollRect) {}

void UpgradePanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(btn_close);
    map.Remap(upgradeCanUp);
    map.Remap(upgradeItem);
    map.Remap(scrollRect);
}

void UpgradePanel::SuperOnAwake() {
    if (engine::Button* close = btn_close.get()) close->onClick().Add(this, &UpgradePanel::OnClickClose);
}

void UpgradePanel::SuperOnStart() {
    InitScrollRect();
    if (UpgradeCanUp* card = upgradeCanUp.get()) {
        card->ED_OnUpgradeUp.Add(this, &UpgradePanel::UpgradeItem);
        card->ED_OnClickUp.Add(this, &UpgradePanel::UpdateCanUp);
    }
    UpdateCanUp();
    levelListener_ =
        Archives::AddCallback(ArchivesType::BranchLevel, Listener(this, &UpgradePanel::UpdateList));
    listening_ = true;
    // The callback holds a bare this, so it must be dropped before the panel goes; Unsubscribe
    // does that, and the destructor of gold_ does it at the latest.
    gold_.Listen([this](LargeNumberType type, Scientific value) { OnCurrencyChange(type, value); });
}

void UpgradePanel::InitScrollRect() {
    ListScrollRect* list = scrollRect.get();
    if (!list) return;
    // The handler and the tree list are in place before the list is built, so a fill request
    // raised during the build finds both.
    list->ED_UpdateItem.Add(this, &UpgradePanel::UpdateWeaponItemInfo);
    lis_TreeTemps = GameManager::TreeTemps();
    list->ListViewTranCount(static_cast<int>(lis_TreeTemps.size()), [this](int modelIndex, int dataIndex) {
        return InstantiateWeaponItem(modelIndex, dataIndex);
    });
}

engine::RectTransform* UpgradePanel::InstantiateWeaponItem(int modelIndex, int) {
    // Inside this class the plain name UpgradeItem means the method, so the row type needs its
    // namespace.
    grove::UpgradeItem* source = upgradeItem.get();
    ListScrollRect* list = scrollRect.get();
    if (!source || !list) return nullptr;
    engine::GameObject* go = engine::Instantiate(source->gameObject(), list->transform());
    go->SetActive(true);
    auto* row = go->GetComponent<grove::UpgradeItem>();
    row->ED_OnClickUp.Add(this, &UpgradePanel::UpdateCanUp);
    // The key is the row object's index, not the tree's: a recycled row keeps its entry while the
    // data index it shows changes.
    mDic_UpgradeItem[modelIndex] = row;
    return go->transformAs<engine::RectTransform>();
}

void UpgradePanel::UpdateWeaponItemInfo(int modelIndex, int dataIndex) {
    auto it = mDic_UpgradeItem.find(modelIndex);
    if (it == mDic_UpgradeItem.end() || dataIndex < 0 || dataIndex >= static_cast<int>(lis_TreeTemps.size()))
        return;
    if (grove::UpgradeItem* row = it->second.get())
        row->SetData(lis_TreeTemps[static_cast<size_t>(dataIndex)]);
}

void UpgradePanel::UpdateList() {
    if (ListScrollRect* list = scrollRect.get()) list->ResetChildPositions();
    UpdateCanUp();
}

void UpgradePanel::OnCurrencyChange(LargeNumberType, Scientific) {
    UpdateList();
}

void UpgradePanel::UpdateCanUp() {
    UpgradeCanUp* card = upgradeCanUp.get();
    if (!card) return;
    auto best = MaterialUpgrade::BestBuy();
    // With nothing to buy the card is hidden and keeps its last tree.
    card->gameObject()->SetActive(best != nullptr);
    if (best) card->SetData(best);
}

void UpgradePanel::UpgradeItem(std::shared_ptr<TreeTemplate> tree) {
    if (!tree) return;
    // Matches by key on what each row shows now; a tree scrolled out of view has no row and plays
    // nothing.
    for (auto& [index, ref] : mDic_UpgradeItem)
        if (grove::UpgradeItem* row = ref.get(); row && row->propUIData && row->propUIData->key == tree->key)
            row->PlayLevelUp();
}

// Runs on close and again on destruction; the flag makes the second call harmless.
void UpgradePanel::Unsubscribe() {
    if (listening_) Archives::RemoveCallback(ArchivesType::BranchLevel, levelListener_);
    listening_ = false;
    gold_.Stop();
}

void UpgradePanel::OnClickClose() {
    // Unsubscribing before the closing animation keeps gold and level changes from redrawing a
    // window on its way out.
    Unsubscribe();
    PopOutAndDestroy(btn_close.get());
}

void UpgradePanel::OnDestroy() {
    Unsubscribe();
}

}  // namespace grove
