/*
 * Lists the gain steps with the highest first and sizes a column to match the steps bought.
 * ListScrollRect drives the rows through callbacks: a model index names a reusable item, a data
 * index a place in the list, and UpdateWeaponItemInfo joins the two. playerLevel and qualityLevel
 * are cached for filling rows, and UpdateQuality renews them when the character level changes.
 * qualityLevel also holds the last count shown, which tells a first layout from a purchase.
 */
#include "game/upgrades/CharacterPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/CharacterGainTemplate.h"
#include "game/rules/CharacterGains.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/save/Archives.h"
#include "game/ui/ListScrollRect.h"
#include "game/ui/UIManager.h"
#include "game/upgrades/CharacterItem.h"

namespace grove {

CharacterPanel::CharacterPanel(const CharacterPanel& other)
    : UITool(other),
      btn_close(other.btn_close),
      rect_Bg(other.rect_Bg),
      scrollRect(other.scrollRect),
      sItem(other.sItem),
      go_GroudItem(other.go_GroudItem) {}

void CharacterPanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(btn_close);
    map.Remap(rect_Bg);
    map.Remap(scrollRect);
    map.Remap(sItem);
    map.Remap(go_GroudItem);
}

void CharacterPanel::SuperOnAwake() {
    if (engine::Button* close = btn_close.get()) close->onClick().Add(this, &CharacterPanel::OnClickClose);
    playerLevel = PlayerLevelManager::GetPlayerLevel();
    // Read before the first UpdateQuality, which then finds no difference and places column and
    // list at once, without animation.
    qualityLevel = CharacterGains::Bought();
}

void CharacterPanel::SuperOnStart() {
    levelListener_ =
        Archives::AddCallback(ArchivesType::CharacterLevel, Listener(this, &CharacterPanel::UpdateQuality));
    listening_ = true;
    // The list has to be set up before UpdateQuality asks it for positions.
    InitScrollRect();
    UpdateQuality();
}

void CharacterPanel::OnDestroy() {
    if (listening_) Archives::RemoveCallback(ArchivesType::CharacterLevel, levelListener_);
    listening_ = false;
    // The size tween is registered under the column, not the panel, so it is killed by that
    // target.
    if (engine::RectTransform* column = rect_Bg.get()) engine::Tweens::Kill(column);
}

void CharacterPanel::InitScrollRect() {
    ListScrollRect* list = scrollRect.get();
    if (!list) return;
    // Loaded before the list is built, because the fill callback takes its rows from here.
    lis_CharacterGainTemplate = CharacterGains::Steps();
    list->ED_UpdateItem.Add(this, &CharacterPanel::UpdateWeaponItemInfo);
    list->ListViewTranCount(
        Count(),
        [this](int modelIndex, int dataIndex) { return InstantiateWeaponItem(modelIndex, dataIndex); },
        kGroupItems, [this](int groupIndex) { return InstantiateGroup(groupIndex); });
}

engine::RectTransform* CharacterPanel::InstantiateGroup(int groupIndex) {
    engine::GameObject* source = go_GroudItem.get();
    ListScrollRect* list = scrollRect.get();
    if (!source || !list) return nullptr;
    engine::GameObject* header = engine::Instantiate(source, list->transform());
    header->SetActive(true);
    // Group labels count down: group 0 reads 100, group 1 reads 95 and group 3 reads 85.
    if (engine::GameObject* label = engine::SceneManager::FindInChildren(header, "tx_level"))
        if (auto* text = label->GetComponent<engine::Text>())
            text->text = std::to_string(100 - 5 * groupIndex);
    // Indices start at 0, so the new header becomes the third child and pushes earlier headers
    // back.
    header->transform()->SetSiblingIndex(2);
    return header->transformAs<engine::RectTransform>();
}

engine::RectTransform* CharacterPanel::InstantiateWeaponItem(int modelIndex, int) {
    CharacterItem* source = sItem.get();
    ListScrollRect* list = scrollRect.get();
    if (!source || !list) return nullptr;
    engine::GameObject* go = engine::Instantiate(source->gameObject(), list->transform());
    go->SetActive(true);
    auto* item = go->GetComponent<CharacterItem>();
    item->ED_OnClickTips.Add(this, &CharacterPanel::OnClickTips);
    // The item is still blank here; UpdateWeaponItemInfo finds it by this key and fills it.
    mDic_QualityItem[modelIndex] = item;
    return go->transformAs<engine::RectTransform>();
}

void CharacterPanel::UpdateWeaponItemInfo(int modelIndex, int dataIndex) {
    auto it = mDic_QualityItem.find(modelIndex);
    if (it == mDic_QualityItem.end() || dataIndex < 0 || dataIndex >= Count()) return;
    CharacterItem* item = it->second.get();
    if (!item) return;
    // Steps are stored lowest first but listed highest first. Of 20 steps, data index 0 takes row
    // 19 as step 20, and data index 19 takes row 0 as step 1.
    const auto& row = lis_CharacterGainTemplate[static_cast<size_t>(Count() - 1 - dataIndex)];
    item->SetData(Count() - dataIndex, row->unlockLevel, playerLevel, qualityLevel, row);
}

void CharacterPanel::UpdateQuality() {
    ListScrollRect* list = scrollRect.get();
    engine::RectTransform* column = rect_Bg.get();
    if (!list) return;
    playerLevel = PlayerLevelManager::GetPlayerLevel();
    int n = CharacterGains::Bought();
    int count = Count();
    engine::RectTransform* content = list->mRectSelf.get();
    engine::RectTransform* view = list->mRectScrollRect.get();
    float listHeight = content ? content->rect().height : 0;
    float viewHeight = view ? view->rect().height : 0;
    // The last bought step sits at data index count - n: with 20 steps and 3 bought, index 17. A
    // list 2000 high, that step at 1200 and a view 600 high give 2000 - 1200 - 300 = 500. With
    // nothing bought the lowest step is the mark, less kEmptyColumnDrop.
    float h = n > 0 ? listHeight - list->GetAnchoredPositionByDataIndex(count - n, true).y - viewHeight / 2
                    : listHeight - list->GetAnchoredPositionByDataIndex(count - 1, true).y -
                          kEmptyColumnDrop - viewHeight / 2;
    h = std::max(h, 0.0f);
    // An empty column would still show its rounded ends.
    if (column) column->gameObject()->SetActive(h > 0);
    // The step to buy next lies one place above the last bought one, index 16 in that example.
    // With all 20 bought the result would be -1, so it stays at the top entry, 0.
    int next = std::max(count - n - 1, 0);
    if (n == qualityLevel) {
        if (column) column->SetSizeDelta({column->sizeDelta().x, h});
        if (content) {
            glm::vec2 at = content->anchoredPosition();
            content->SetAnchoredPosition({at.x, list->GetAnchoredPositionByDataIndex(next, true).y});
        }
    } else {
        if (column) {
            // A second purchase can come while the column is still growing; two size tweens would
            // pull against each other.
            engine::Tweens::Kill(column);
            engine::Tweens::Size(column, {column->sizeDelta().x, h}, kColumnSeconds).SetTarget(column);
        }
        list->SetTargetPos(next, true);
        // Set before UpdateShow so that rows filled from there on use the new count.
        qualityLevel = n;
    }
    list->UpdateShow();
    // Items are reused for other steps, so an open tip could end up describing a different one.
    for (auto& [index, ref] : mDic_QualityItem)
        if (CharacterItem* item = ref.get()) item->HideTips();
}

void CharacterPanel::OnClickTips(CharacterItem* item) {
    for (auto& [index, ref] : mDic_QualityItem)
        if (CharacterItem* other = ref.get(); other && other != item) other->HideTips();
}

void CharacterPanel::OnClickClose() {
    PopOutAndDestroy(btn_close.get());
}

}  // namespace grove
