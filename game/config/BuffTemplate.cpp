/*
 * Fills a buff record from cells 1 to 4, after ParseRow sets the key.
 */
#include "game/config/BuffTemplate.h"

namespace grove {

void BuffTemplate::Read(const TableRow& row) {
    buffType = row.Enum<BuffType>(1);
    coolingTime = row.Double(2);
    DiamondPrice = row.Int(3);
    KeepTime = row.Double(4);
}

}  // namespace grove
