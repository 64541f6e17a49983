#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"
#include "game/config/TableEnums.h"

namespace grove {

// One row per order vehicle.
struct FinishedTemplate : CsvTemplate<FinishedTemplate> {
    static constexpr std::string_view kName = "FinishedTemplate";
    static constexpr size_t kColumns = 6;

    std::string prefab;  // resource name of the vehicle model
    std::string logo;
    std::string icon;
    int unlockPlayerLevel = 0;  // player level from which orders may use it
    FinishType finishType = FinishType::None;

    void Read(const TableRow& row);
    // Reports a table in which no vehicle is available at level 1: no order could be made.
    static void AfterParse();
};

}  // namespace grove
