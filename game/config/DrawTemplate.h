#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"
#include "game/config/TableEnums.h"

namespace grove {

// One row per blueprint kind.
struct DrawTemplate : CsvTemplate<DrawTemplate> {
    static constexpr std::string_view kName = "DrawTemplate";
    static constexpr size_t kColumns = 4;

    EquipType equipType = EquipType::None;  // the equipment kind it upgrades
    std::string icon;
    std::string icon_Type;  // sprite of the type badge

    void Read(const TableRow& row);
};

}  // namespace grove
