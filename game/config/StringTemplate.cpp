/*
 * Fills a text record from cell 1 of its row.
 */
#include "game/config/StringTemplate.h"

namespace grove {

void StringTemplate::Read(const TableRow& row) {
    text = row.Text(1);
}

}  // namespace grove
