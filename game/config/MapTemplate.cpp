/*
 * Fills a record from cells 1 and 2 of its row.
 */
#include "game/config/MapTemplate.h"

namespace grove {

void MapTemplate::Read(const TableRow& row) {
    LevelIndex = row.Int(1);
    LevelPrefab = row.Text(2);
}

}  // namespace grove
