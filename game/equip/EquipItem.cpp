/*
 * Draws one tile that stands either for an owned item or for a blueprint count. LoadEquipData and
 * LoadDrawData drop the earlier subscriptions, replace the data, clear the other kind of data,
 * subscribe and draw once. Later callbacks redraw through the same two update methods, or destroy
 * the tile when its item is removed. equipStateType is read at every item redraw and every tap, so
 * it has to be set before data is loaded, as Create does.
 */
#include "game/equip/EquipItem.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/base/PoolManager.h"
#include "game/base/Show.h"
#include "game/config/DrawTemplate.h"
#include "game/config/EquipTemplate.h"
#include "game/equip/EquipDataPanel.h"
#include "game/rules/EquipManager.h"
#include "game/save/Archives.h"
#include "game/ui/UGUIAtlas.h"

namespace grove {
namespace {

std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
    return UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, name);
}

}  // namespace

// The keys, names and subscribed_ start at their defaults, because copied ones would let the
// clone's OnDestroy remove the source tile's listeners. The loaded data, the click event and the
// lock and select flags start empty too. A new field set by content has to be added here by hand.
EquipItem::EquipItem(const EquipItem& other)
    : EquipTile(other),
      btn_Self(other.btn_Self),
      img_quality(other.img_quality),
      img_quality_2(other.img_quality_2),
      img_icon(other.img_icon),
      img_type(other.img_type),
      sp_levelup(other.sp_levelup),
      go_equip(other.go_equip),
      tx_level(other.tx_level),
      equipStateType(other.equipStateType),
      go_Merge(other.go_Merge),
      go_Merge_Lock(other.go_Merge_Lock),
      go_Merge_Select(other.go_Merge_Select),
      b_AddValueChange(other.b_AddValueChange) {}

// Covers each Ref the copy constructor carries over, so a new Ref field needs a line in both
// places.
void EquipItem::RemapRefs(const engine::CloneMap& map) {
    map.Remap(btn_Self);
    map.Remap(img_quality);
    map.Remap(img_quality_2);
    map.Remap(img_icon);
    map.Remap(img_type);
    map.Remap(sp_levelup);
    map.Remap(go_equip);
    map.Remap(tx_level);
    map.Remap(go_Merge);
    map.Remap(go_Merge_Lock);
    map.Remap(go_Merge_Select);
}

// Returns null when there is no pool, no object or no EquipItem on it, so callers must check. The
// role is written before the tile is handed out, since the first load already draws by it.
EquipItem* EquipItem::Create(engine::Transform* parent, EquipStateType state) {
    PoolManager* pool = PoolManager::Instance();
    engine::GameObject* go = pool ? pool->CreatePool(kPoolName, PoolType::UI, parent) : nullptr;
    EquipItem* tile = go ? go->GetComponent<EquipItem>() : nullptr;
    if (!tile) return nullptr;
    tile->equipStateType = state;
    return tile;
}

void EquipItem::Awake() {
    if (engine::Button* button = btn_Self.get()) button->onClick().Add(this, &EquipItem::OnClickSelf);
}

void EquipItem::OnDestroy() {
    Unsubscribe();
}

void EquipItem::Unsubscribe() {
    // Removal by callback runs this and then destroys the tile, whose OnDestroy runs it again; the
    // flag makes the second call do nothing.
    if (!subscribed_) return;
    subscribed_ = false;
    // An empty name means that subscription was not made: a blueprint tile fills only drawName_.
    if (!kindName_.empty()) EquipManager::RemoveCallback(kindName_, kindKey_);
    if (!idName_.empty()) EquipManager::RemoveCallback(idName_, idKey_);
    if (!drawName_.empty()) Archives::RemoveCallback(ArchivesType::Draw, drawName_, drawKey_);
    kindName_.clear();
    idName_.clear();
    drawName_.clear();
}

void EquipItem::LoadEquipData(std::shared_ptr<EquipData> d) {
    // Has to come before the names and keys are overwritten, as they are the only record of the
    // old listeners.
    Unsubscribe();
    equipData = std::move(d);
    drawData = nullptr;
    // With b_AddValueChange off the tile is drawn once below and follows nothing.
    if (b_AddValueChange && equipData) {
        auto follow = [this](CallBackType t) { CallBcakEquipData(t); };
        kindName_ = EnumString(equipData->equipType());
        kindKey_ = EquipManager::AddCallback(kindName_, follow, this);
        idName_ = EquipManager::IdKey(equipData->instanceID);
        idKey_ = EquipManager::AddCallback(idName_, follow, this);
        // The blueprint entry of the same kind is followed as well, so a change there makes the
        // upgrade arrow be worked out again.
        drawName_ = kindName_;
        drawKey_ =
            Archives::AddCallback(ArchivesType::Draw, drawName_, Listener(this, &EquipItem::UpdateEquipData));
        subscribed_ = true;
    }
    UpdateEquipData();
}

void EquipItem::CallBcakEquipData(CallBackType t) {
    if (t == CallBackType::Remove) {
        // The object is destroyed only at the end of the frame, so the listeners go first to keep
        // further callbacks from reaching a tile that is on its way out.
        Unsubscribe();
        engine::World::Destroy(gameObject());
        return;
    }
    UpdateEquipData();
}

void EquipItem::SetQuality(int quality) {
    // Quality 2 takes the sprites "quality_0_2" and "quality_1_2".
    if (engine::Image* q = img_quality.get()) q->SetSprite(Icon("quality_0_" + std::to_string(quality)));
    if (engine::Image* q = img_quality_2.get()) q->SetSprite(Icon("quality_1_" + std::to_string(quality)));
}

void EquipItem::UpdateEquipData() {
    const EquipData* d = equipData.get();
    if (!d) return;
    const auto& temp = d->tempData();
    if (engine::Image* icon = img_icon.get()) icon->SetSprite(temp ? Icon(temp->icon) : nullptr);
    // UpdateDrawData turns the button and go_equip off, so a tile that showed a blueprint before
    // needs both turned on again.
    if (engine::Button* button = btn_Self.get()) button->SetInteractable(true);
    Show(go_equip, true);
    if (engine::Text* level = tx_level.get()) level->text = "lv." + std::to_string(d->level);
    SetQuality(d->quality);
    bool arrow = false;
    switch (equipStateType) {
        case EquipStateType::BackPackList: {
            Show(go_Merge, false);
            EquipManager* equip = EquipManager::Instance();
            // A worn item leaves the list by hiding its own tile, and a later redraw brings it
            // back once it is taken off. Without a manager the tile stays visible.
            gameObject()->SetActive(!(equip && equip->IsUseing(*d)));
            break;
        }
        case EquipStateType::UseingTxTip:
        case EquipStateType::Award:
            Show(go_Merge, false);
            break;
        case EquipStateType::MergeNextQuality:
            // Previews the merge result by replacing the frame set above: an item of quality 2 is
            // drawn with frame 3.
            SetQuality(d->quality + 1);
            break;
        case EquipStateType::MergeSelect:
        case EquipStateType::MergeList:
            Show(go_Merge, true);
            break;
        case EquipStateType::BackPackUse:
            Show(go_Merge, false);
            // Only this role can raise the arrow; in the others it stays false and sp_levelup is
            // hidden below.
            arrow = EquipManager::CanUpgrade(*d);
            break;
        case EquipStateType::Salvage:
            // Overwrites the real level written above, so this role shows the item as it would be
            // at level 1.
            if (engine::Text* level = tx_level.get()) level->text = "lv.1";
            Show(go_Merge, false);
            break;
    }
    if (engine::Image* up = sp_levelup.get()) up->gameObject()->SetActive(arrow);
    if (engine::Image* badge = img_type.get()) badge->SetSprite(temp ? Icon(temp->icon_Type) : nullptr);
}

void EquipItem::LoadDrawData(std::shared_ptr<DrawTemplate> t) {
    Unsubscribe();
    equipData = nullptr;
    drawData = std::move(t);
    // Unlike LoadEquipData, this subscribes whatever b_AddValueChange says.
    if (drawData) {
        drawName_ = EnumString(drawData->equipType);
        drawKey_ = Archives::AddCallback(ArchivesType::Draw, drawName_,
                                         Listener(this, &EquipItem::CallBcakDrawData));
        subscribed_ = true;
    }
    UpdateDrawData();
}

void EquipItem::CallBcakDrawData() {
    UpdateDrawData();
}

void EquipItem::UpdateDrawData() {
    const DrawTemplate* t = drawData.get();
    if (!t) return;
    if (engine::Image* up = sp_levelup.get()) up->gameObject()->SetActive(false);
    if (engine::Image* icon = img_icon.get()) icon->SetSprite(Icon(t->icon));
    if (engine::Image* badge = img_type.get()) badge->SetSprite(Icon(t->icon_Type));
    // Blueprints have no quality of their own and use frame 0.
    SetQuality(0);
    Show(go_equip, false);
    Show(go_Merge, false);
    if (engine::Button* button = btn_Self.get()) button->SetInteractable(false);
    int count = EquipManager::GetDrawingCount(t->equipType);
    if (engine::Text* level = tx_level.get()) level->text = "x" + std::to_string(count);
    // A count of 3 reads "x3"; at 0 the whole tile hides, and the next redraw with a higher count
    // shows it again.
    gameObject()->SetActive(count > 0);
}

// Only stores and shows the flag. The tile still reports taps; MergePanel::OnClickEquipItem reads
// b_lock and turns them down.
void EquipItem::SetLock(bool v) {
    b_lock = v;
    Show(go_Merge_Lock, v);
}

void EquipItem::SetSelect(bool v) {
    b_select = v;
    Show(go_Merge_Select, v);
}

// In the merge roles the tap is handed to whoever added a handler to ED_OnClickSelf, and the
// details panel does not open. Award tiles ignore taps, and a tile without an item has nothing to
// open.
void EquipItem::OnClickSelf() {
    switch (equipStateType) {
        case EquipStateType::Award:
            return;
        case EquipStateType::MergeSelect:
        case EquipStateType::MergeList:
            ED_OnClickSelf.Invoke(this);
            return;
        default:
            if (equipData) EquipDataPanel::Open(equipData);
    }
}

}  // namespace grove
