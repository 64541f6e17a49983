/*
 * Fills a record from cells 1 and 2; the price stays text.
 */
#include "game/config/EquipUpgradeConsumptionTemplate.h"

namespace grove {

void EquipUpgradeConsumptionTemplate::Read(const TableRow& row) {
    NeedGold = row.Text(1);
    NeedDraw = row.Int(2);
}

}  // namespace grove
