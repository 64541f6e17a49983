/*
 * Fills a blueprint record from cells 1 to 3 of its row.
 */
#include "game/config/DrawTemplate.h"

namespace grove {

void DrawTemplate::Read(const TableRow& row) {
    equipType = row.Enum<EquipType>(1);
    icon = row.Text(2);
    icon_Type = row.Text(3);
}

}  // namespace grove
