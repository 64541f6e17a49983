#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"

namespace grove {

struct GainTemplate;

// One row per character upgrade step, bought in table order.
struct CharacterGainTemplate : CsvTemplate<CharacterGainTemplate> {
    static constexpr std::string_view kName = "CharacterGainTemplate";
    static constexpr size_t kColumns = 5;

    std::shared_ptr<GainTemplate> gainTemp;  // the gain the step raises
    std::string Price;                       // digit text of the gold price
    int AddEffect = 0;                       // added to the gain total
    int unlockLevel = 0;                     // player level the step requires

    void Read(const TableRow& row);
};

}  // namespace grove
