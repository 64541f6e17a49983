#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"

namespace grove {

struct EquipTemplate;
struct TreeTemplate;

// One row per player level; key = the level number.
struct PlayerLevelTemplate : CsvTemplate<PlayerLevelTemplate> {
    static constexpr std::string_view kName = "PlayerLevelTemplate";
    static constexpr size_t kColumns = 12;

    int i_PlayerLevel = 0;                     // the level (equals the key)
    int i_Capacitylncreased = 0;               // the most trees the map holds at this level
    int i_NeedExp = 0;                         // experience needed to leave this level
    float i_MapSize = 0;                       // side of the square map in map units
    std::string i_Gold;                        // digit text of the gold paid when this level completes
    std::shared_ptr<TreeTemplate> unlockTree;  // the tree shown as newly unlocked
    std::vector<std::string> equipKey;         // EquipTemplate keys granted when this level completes
    int i_Boxkey = 0;                          // not read
    int TaskMaxCount = 0;                      // material kinds in a multi-kind order
    int TaskProb = 0;                          // percent test for a multi-kind order
    int GoldTaskChance = 0;                    // percent test for a special order

    void Read(const TableRow& row);
    // Reports rows that do not run 1, 2, 3... without gaps.
    static void AfterParse();

    // The equipment of `equipKey`; a key without a row is logged and left out.
    std::vector<std::shared_ptr<EquipTemplate>> EquipTemplates() const;
};

}  // namespace grove
