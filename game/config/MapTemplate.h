/*
 * Declares a table record of a level index and a prefab text; CsvTemplate stores the rows and
 * parses them on the first look-up.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"

namespace grove {

// Carried for completeness; nothing reads it.
struct MapTemplate : CsvTemplate<MapTemplate> {
    static constexpr std::string_view kName = "MapTemplate";
    static constexpr size_t kColumns = 3;

    int LevelIndex = 0;
    std::string LevelPrefab;

    void Read(const TableRow& row);
};

}  // namespace grove
