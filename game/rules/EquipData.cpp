/*
 * Ties a stored item to its template row, converts it to and from JSON, and orders items for
 * display. The kind of an item is not stored but read from the row that tempData finds by key, so
 * the ordering depends on that look-up too.
 */
#include "game/rules/EquipData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/config/EquipTemplate.h"

namespace grove {

const std::shared_ptr<EquipTemplate>& EquipData::tempData() const {
    // A separate flag remembers a failed look-up as well, so a key without a row is not searched
    // again. The key must be set before the first call, because a later change of key does not
    // refresh the row.
    if (!looked_) {
        temp_ = EquipTemplate::Tem(key);
        looked_ = true;
    }
    return temp_;
}

EquipType EquipData::equipType() const {
    const auto& temp = tempData();
    return temp ? temp->equipType : EquipType::None;
}

void to_json(nlohmann::json& j, const EquipData& d) {
    j = nlohmann::json{{"key", d.key},         {"instanceID", d.instanceID}, {"level", d.level},
                       {"quality", d.quality}, {"stage", d.stage},           {"count", d.count}};
}

void from_json(const nlohmann::json& j, EquipData& d) {
    j.at("key").get_to(d.key);
    j.at("instanceID").get_to(d.instanceID);
    j.at("level").get_to(d.level);
    j.at("quality").get_to(d.quality);
    // These two fields may be absent and then take defaults, while a missing field above throws.
    d.stage = j.value("stage", 0);
    d.count = j.value("count", 1);
}

bool EquipDisplayBefore(const EquipData& a, const EquipData& b) {
    if (!a.tempData()) engine::Log::Error("EquipData: no template for the item " + a.key);
    if (!b.tempData()) engine::Log::Error("EquipData: no template for the item " + b.key);
    EquipType ka = a.equipType(), kb = b.equipType();
    if (ka != kb) return static_cast<int>(ka) < static_cast<int>(kb);
    if (a.quality != b.quality) return a.quality > b.quality;
    return a.level > b.level;
}

}  // namespace grove
