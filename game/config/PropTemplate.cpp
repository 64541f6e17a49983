/*
 * Fills the record's single field from cell 1 of its row.
 */
#include "game/config/PropTemplate.h"

namespace grove {

void PropTemplate::Read(const TableRow& row) {
    en_PropType = row.Enum<PropType>(1);
}

}  // namespace grove
