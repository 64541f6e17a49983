/*
 * Declares the gain record, which other tables link to by key. CsvTemplate supplies storage and
 * look-up; Read fills the fields.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"
#include "game/config/TableEnums.h"

namespace grove {

struct StringTemplate;

// One row per gain.
struct GainTemplate : CsvTemplate<GainTemplate> {
    static constexpr std::string_view kName = "GainTemplate";
    // The key plus the four cells Read takes; a shorter row is skipped.
    static constexpr size_t kColumns = 5;

    GainType gainType = GainType::None;
    std::shared_ptr<StringTemplate> str_name;
    std::shared_ptr<StringTemplate> str_Introduce;
    std::string Icon;

    void Read(const TableRow& row);
};

}  // namespace grove
