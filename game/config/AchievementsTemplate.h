#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"

namespace grove {

struct StringTemplate;

// One row per achievement series and level; key = series name, ":" and the level.
struct AchievementsTemplate : CsvTemplate<AchievementsTemplate> {
    static constexpr std::string_view kName = "AchievementsTemplate";
    static constexpr size_t kColumns = 4;

    std::shared_ptr<StringTemplate> name;  // a format text with one placeholder for the condition
    int diamond = 0;                       // diamonds paid on claiming
    std::string condition;  // the goal; a digit text that may exceed the int range for the gold series

    void Read(const TableRow& row);
};

}  // namespace grove
