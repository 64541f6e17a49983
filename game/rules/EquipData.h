#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "game/config/TableEnums.h"

namespace grove {

struct EquipTemplate;

// One owned item. Only the six fields below are stored; the template is looked up by key.
struct EquipData {
    std::string key;
    double instanceID = 0;
    int level = 1;
    int quality = 0;
    int stage = 0;
    int count = 1;

    // The item's row, cached after the first look-up; null for a key without a row.
    const std::shared_ptr<EquipTemplate>& tempData() const;
    // The item's kind, None without a row.
    EquipType equipType() const;

  private:
    mutable std::shared_ptr<EquipTemplate> temp_;
    mutable bool looked_ = false;
};

void to_json(nlohmann::json& j, const EquipData& d);
void from_json(const nlohmann::json& j, EquipData& d);

// Whether two items of one kind come in display order: higher quality first, then higher level.
// Items of different kinds follow the kinds' order.
bool EquipDisplayBefore(const EquipData& a, const EquipData& b);

}  // namespace grove
