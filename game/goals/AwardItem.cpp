/*
 * Shows one reward and pays it out. SetData keeps a copy of the reward and draws it as an icon or
 * an item tile; GetAward later reads that copy, starts a flying effect and credits the store that
 * fits the type. SetData therefore has to come first. Large numbers are shown and paid from the
 * same DigitsOf text, so both start from the same amount.
 */
#include "game/goals/AwardItem.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/config/EquipTemplate.h"
#include "game/rules/EquipManager.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/save/LargeNumberController.h"
#include "game/save/MoneyManager.h"
#include "game/ui/EquipTile.h"
#include "game/ui/UGUIAtlas.h"
#include "game/ui/UIManager.h"
#include "game/ui/effects/ParticleFly.h"

namespace grove {

void AwardItem::RemapRefs(const engine::CloneMap& map) {
    map.Remap(img_Icon);
    map.Remap(tx_count);
    map.Remap(equipItem);
}

void AwardItem::AddGold(const Scientific& gold) {
    // A live counter takes the gold itself; without one the amount is added to the saved value, so
    // gold is credited on screens that have no counter.
    if (CurrencyLargeNumber* counter = CurrencyLargeNumber::Instance(LargeNumberType::Gold)) {
        counter->Add(gold);
        return;
    }
    CurrencyLargeNumber::AddSaved(LargeNumberType::Gold, gold);
}

void AwardItem::AddGold(int64_t gold) {
    if (gold <= 0) return;
    // Goes through decimal text to share the converter and the counter handling of the other
    // overload.
    AddGold(LargeNumberController::ToScientificCountForTemp(std::to_string(gold)));
}

std::string AwardItem::DigitsOf(double amount) {
    // NaN, infinities, negative amounts and fractions below 1 all become "0".
    if (!std::isfinite(amount) || amount < 1) return "0";
    // The floor comes first because the format would round: 1234.9 gives "1234", not "1235". The
    // fixed format also keeps big amounts free of an exponent.
    return fmt::format("{:.0f}", std::floor(amount));
}

std::string AwardItem::CountText(const TaskAwardData& d) {
    // A large number is the sum of two fields: a Count of 1000 and a d_Count of 500 are shown as
    // 1500.
    if (d.taskAwardType == TaskAwardType::LargeNumber)
        return LargeNumberController::ToText(std::string_view(DigitsOf(d.Count + d.d_Count)));
    return GamePlayerPrefs::DoubleToString(d.Count);
}

std::string AwardItem::IconName(const TaskAwardData& d) {
    switch (d.taskAwardType) {
        case TaskAwardType::Diamond:
            return EnumString(d.moneyType);
        case TaskAwardType::LargeNumber:
            return EnumString(d.largeNumberType);
        case TaskAwardType::Drawing:
            return "drawing_" + EnumString(d.equipType);
        default:
            return "";
    }
}

// Looks up only the parts the content left unset, by child name, so renaming those children breaks
// the fallback. Parts once found are kept.
void AwardItem::FindParts() {
    if (!img_Icon)
        if (engine::GameObject* icon = engine::SceneManager::FindInChildren(gameObject(), "icon_Currency"))
            img_Icon = icon->GetComponent<engine::Image>();
    if (!tx_count)
        if (engine::GameObject* text = engine::SceneManager::FindInChildren(gameObject(), "tx_count"))
            tx_count = text->GetComponent<engine::Text>();
    if (!equipItem) equipItem = engine::SceneManager::FindInChildren(gameObject(), "EquipItem");
}

void AwardItem::SetData(const TaskAwardData& d) {
    FindParts();
    taskAwardData = d;
    // Both views are hidden first, so a tile given a second reward of another type does not show
    // the two together.
    if (img_Icon) img_Icon->gameObject()->SetActive(false);
    if (equipItem) equipItem->SetActive(false);
    if (d.taskAwardType == TaskAwardType::Equit) {
        // A display-only item: it is not in the inventory.
        auto shown = std::make_shared<EquipData>();
        // Only the key is filled in; the other fields keep their defaults. A missing row is
        // logged, and the tile is still shown.
        shown->key = d.str_EquitKey;
        if (!shown->tempData()) engine::Log::Error("AwardItem: no equipment row " + d.str_EquitKey);
        if (engine::GameObject* tile = equipItem.get()) {
            tile->SetActive(true);
            if (EquipTile* view = tile->GetComponent<EquipTile>()) view->LoadEquipData(shown);
        }
    } else if (img_Icon) {
        img_Icon->gameObject()->SetActive(true);
        // The icon of the reward's kind, when the icon atlas has one; otherwise the authored one.
        if (auto sprite = UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, IconName(d)))
            img_Icon->SetSprite(sprite);
    }
    if (engine::Text* text = tx_count.get()) text->text = "x" + CountText(d);
}

void AwardItem::Fly(const std::string& path, int count) {
    UIManager* ui = UIManager::Instance();
    engine::GameObject* top = engine::SceneManager::Find("UICanva/Canvas_Top");
    // Without the UI or its top layer there is no effect, but GetAward still pays.
    if (!ui || !top) return;
    glm::vec3 from = img_Icon ? img_Icon->transform()->position() : transform()->position();
    bool large = taskAwardData.taskAwardType == TaskAwardType::LargeNumber;
    ui->Open<ParticleFly>(
        path, top->transform(),
        [from, count, large](ParticleFly* fly) {
            fly->GoldCount = count;
            fly->StartPoint = from;
            fly->b_LargeNumber = large;
        },
        UIManager::OpenType::FadeIn, 0.3f);
}

// Nothing here records that the reward was taken, and each call pays again, so the caller must
// call it once per reward.
void AwardItem::GetAward() {
    const TaskAwardData& d = taskAwardData;
    // Drops the fraction, so 2.7 pays 2, and turns negative or non-finite counts into 0. The cap
    // of 2.0e9 stays below the int limit of 2147483647, beyond which the cast would be undefined.
    int whole = std::isfinite(d.Count) && d.Count > 0 ? static_cast<int>(std::min(d.Count, 2.0e9)) : 0;
    switch (d.taskAwardType) {
        case TaskAwardType::Diamond:
            Fly("UI/Prefabs/ParticleFly_Diamond", 10);
            if (MoneyManager* money = MoneyManager::Instance()) money->Add(d.moneyType, whole, "");
            break;
        case TaskAwardType::LargeNumber:
            Fly("UI/Prefabs/ParticleFly", 20);
            // Uses the uncapped sum instead of whole, since these amounts can exceed an int.
            AddGold(LargeNumberController::ToScientificCountForTemp(DigitsOf(d.Count + d.d_Count)));
            break;
        case TaskAwardType::Drawing:
            Fly("UI/Prefabs/ParticleFly_Draw", whole);
            EquipManager::AddDrawing(d.equipType, whole);
            break;
        case TaskAwardType::Equit: {
            Fly("UI/Prefabs/ParticleFly_Equit", whole);
            EquipManager* equip = EquipManager::Instance();
            // The effect has already started by now, so a missing manager or a refused item shows
            // up only in the log.
            if (!equip || !equip->AddEquip(EquipTemplate::Tem(d.str_EquitKey), 1, 0, 1))
                engine::Log::Error("AwardItem: the item " + d.str_EquitKey + " could not be given");
            break;
        }
    }
}

}  // namespace grove
