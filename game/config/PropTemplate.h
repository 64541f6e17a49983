/*
 * Declares a table record that holds one enumeration value besides its key; CsvTemplate provides
 * the parsing and look-up, calling Read for each accepted row.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"
#include "game/config/TableEnums.h"

namespace grove {

// Carried for completeness; nothing reads it.
struct PropTemplate : CsvTemplate<PropTemplate> {
    static constexpr std::string_view kName = "PropTemplate";
    static constexpr size_t kColumns = 2;

    PropType en_PropType = PropType::None;

    void Read(const TableRow& row);
};

}  // namespace grove
