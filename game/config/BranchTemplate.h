#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"
#include "game/config/TableEnums.h"

namespace grove {

struct StringTemplate;

// One row per material.
struct BranchTemplate : CsvTemplate<BranchTemplate> {
    static constexpr std::string_view kName = "BranchTemplate";
    static constexpr size_t kColumns = 6;

    BranchType branchType = BranchType::None;
    std::string iconSprite;                // sprite name in the icon atlas
    std::shared_ptr<StringTemplate> name;  // display name
    std::string upgradePriceUnit;          // digit text: the price of the upgrade from level 1
    int i_Price = 0;                       // gold paid per unit delivered in an order
    std::string tint;                      // optional trailing cell: "#RRGGBB" colour of the procedural icon

    void Read(const TableRow& row);
};

}  // namespace grove
