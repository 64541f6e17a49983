#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"
#include "game/config/TableEnums.h"

namespace grove {

// One row per buff; key = the BuffType name.
struct BuffTemplate : CsvTemplate<BuffTemplate> {
    static constexpr std::string_view kName = "BuffTemplate";
    static constexpr size_t kColumns = 5;

    BuffType buffType = BuffType::None;
    double coolingTime = 0;  // seconds of cooldown
    int DiamondPrice = 0;    // diamonds to start it during the cooldown
    double KeepTime = 0;     // seconds the buff lasts

    void Read(const TableRow& row);
};

}  // namespace grove
