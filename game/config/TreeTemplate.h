#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"

namespace grove {

struct BranchTemplate;

// One row per tree kind.
struct TreeTemplate : CsvTemplate<TreeTemplate> {
    static constexpr std::string_view kName = "TreeTemplate";
    static constexpr size_t kColumns = 7;

    std::string mesh;                                           // model name, looked up in TempModels
    std::string material;                                       // material resource name
    std::shared_ptr<BranchTemplate> defaultBranch;              // the main material
    std::vector<std::shared_ptr<BranchTemplate>> randomBranch;  // further materials it can drop
    int unlockPlayerLevel = 0;                                  // player level from which the tree grows
    std::vector<int> angle;                                     // lean angles in degrees
    std::string tint;  // optional trailing cell: "#RRGGBB" leaf colour for the procedural model

    // A lean drawn uniformly from `angle`; 0 when the list is empty.
    int RandomAngle() const;

    void Read(const TableRow& row);
    // Reports a table in which no tree grows at level 1: the map could never grow.
    static void AfterParse();
};

}  // namespace grove
