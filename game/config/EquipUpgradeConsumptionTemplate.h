#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"

namespace grove {

// Carried for completeness; nothing reads it.
struct EquipUpgradeConsumptionTemplate : CsvTemplate<EquipUpgradeConsumptionTemplate> {
    static constexpr std::string_view kName = "EquipUpgradeConsumptionTemplate";
    static constexpr size_t kColumns = 3;

    std::string NeedGold;  // digit text
    int NeedDraw = 0;

    void Read(const TableRow& row);
};

}  // namespace grove
