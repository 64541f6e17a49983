#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"

namespace grove {

// The visible texts, keyed by texts that begin with "@". A text may hold "|||" variants and {0} placeholders.
struct StringTemplate : CsvTemplate<StringTemplate> {
    static constexpr std::string_view kName = "StringTemplate";
    static constexpr size_t kColumns = 2;

    std::string text;

    void Read(const TableRow& row);
};

}  // namespace grove
