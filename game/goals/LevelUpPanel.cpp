/*
 * Pays the reward of a completed level and shows it in a window. PayReward is static and runs
 * before the window exists; its items come back through lis_EquipDatas for display only. Both
 * level rows and that list must be set before SuperOnStart, which fills the texts, the tiles and
 * the model view. Closing schedules the map growth apart from the window, and OnDestroy removes
 * the stage made for the vehicle.
 */
#include "game/goals/LevelUpPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/base/PoolManager.h"
#include "game/config/BranchTemplate.h"
#include "game/config/FinishedTemplate.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/config/StringTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/goals/AwardItem.h"
#include "game/goals/ModelStage.h"
#include "game/rules/DataManager.h"
#include "game/rules/EquipManager.h"
#include "game/save/LargeNumberController.h"
#include "game/ui/EquipTile.h"
#include "game/ui/UGUIAtlas.h"
#include "game/ui/UIManager.h"
#include "game/world/MapManager.h"

namespace grove {

void LevelUpPanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(btn_close);
    map.Remap(tx_name);
    map.Remap(img_icon);
    map.Remap(tx_Capacitylncreased_now);
    map.Remap(tx_Capacitylncreased_next);
    map.Remap(tx_GoldCount);
    map.Remap(equipItem);
    map.Remap(tran_Model);
    map.Remap(img_model);
}

std::vector<std::shared_ptr<EquipData>> LevelUpPanel::PayReward(const PlayerLevelTemplate& now) {
    // Gold comes before the manager check, so it is paid even when no EquipManager exists; the
    // item list is then empty.
    AwardItem::AddGold(LargeNumberController::ToScientificCountForTemp(now.i_Gold));
    std::vector<std::shared_ptr<EquipData>> items;
    EquipManager* equip = EquipManager::Instance();
    if (!equip) return items;
    for (const auto& temp : now.EquipTemplates())
        if (auto d = equip->AddEquip(temp, 1, 0, 1)) items.push_back(std::move(d));
    return items;
}

void LevelUpPanel::GrowMapLater() {
    // The callback holds nothing of the window and looks up the map when it fires, so the window
    // may be gone by then.
    engine::Tweens::DelayedCall(kMapGrowDelay, [] {
        if (MapManager* map = MapManager::Current()) map->MapLevelUp();
    }).SetUpdate(true);
}

void LevelUpPanel::SuperOnStart() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("victory");
    // Hooked up before the level check below, so a window without its data can still be closed.
    if (engine::Button* close = btn_close.get()) close->onClick().Add(this, &LevelUpPanel::OnClickClose);
    const auto& now = playerLevelData_now;
    const auto& next = playerLevelData_next;
    if (!now || !next) {
        engine::Log::Error("LevelUpPanel: opened without the levels it shows");
        return;
    }
    if (engine::Text* gold = tx_GoldCount.get())
        gold->text = "x" + LargeNumberController::ToText(std::string_view(now->i_Gold));
    if (engine::Text* t = tx_Capacitylncreased_now.get()) t->text = std::to_string(now->i_Capacitylncreased);
    if (engine::Text* t = tx_Capacitylncreased_next.get())
        t->text = std::to_string(next->i_Capacitylncreased);
    // A level that unlocks no tree leaves the name empty and the icon as content set it.
    auto branch = next->unlockTree ? next->unlockTree->defaultBranch : nullptr;
    if (engine::Text* name = tx_name.get()) name->text = branch && branch->name ? branch->name->text : "";
    if (engine::Image* icon = img_icon.get(); icon && branch)
        icon->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, branch->iconSprite));
    ShowItems();
    ShowModel();
}

void LevelUpPanel::ShowItems() {
    engine::GameObject* model = equipItem.get();
    if (!model) return;
    // The template itself stays hidden; each copy is switched on separately, so no items means no
    // tiles.
    model->SetActive(false);
    for (const auto& d : lis_EquipDatas) {
        engine::GameObject* go = engine::Instantiate(model, model->transform()->parent());
        go->SetActive(true);
        if (EquipTile* tile = go->GetComponent<EquipTile>()) tile->LoadEquipData(d);
    }
}

void LevelUpPanel::ShowModel() {
    auto vehicle = DataManager::Instance().GetFinishedLast();
    PoolManager* pool = PoolManager::Instance();
    if (!vehicle || !pool) return;
    ModelStage* stage = ModelStage::Create();
    // Without a stage the model goes straight under tran_Model in the window.
    engine::Transform* parent = stage ? stage->modelPoint() : tran_Model.get();
    if (!parent) return;
    if (stage) {
        // Recorded before the model is made, so OnDestroy removes the stage even if that fails.
        stage_ = stage->gameObject();
        stage->ShowOn(img_model.get());
    }
    engine::GameObject* model = pool->CreatePool(vehicle->prefab, PoolType::Finished, parent);
    if (!model) return;
    model->transform()->SetLocalPosition({0, 0, 0});
    ModelStage::SetModelLayer(model);
}

void LevelUpPanel::OnClickClose() {
    // Guards against a second click during the closing animation, which would grow the map twice.
    if (closed_) return;
    closed_ = true;
    GrowMapLater();
    if (engine::Button* close = btn_close.get()) close->onClick().Clear();
    if (UIManager* ui = UIManager::Instance())
        ui->Close(this, UIManager::CloseType::PopupOutAndDestroy, {}, 0.3f);
    else
        DirectDestroy();
}

void LevelUpPanel::OnDestroy() {
    if (engine::GameObject* stage = stage_.get()) engine::World::Destroy(stage);
}

}  // namespace grove
