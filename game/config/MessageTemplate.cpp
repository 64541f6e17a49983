/*
 * Turns a cell of text keys into links to StringTemplate records.
 */
#include "game/config/MessageTemplate.h"

#include "game/config/StringTemplate.h"

namespace grove {

void MessageTemplate::Read(const TableRow& row) {
    textList = row.KeyList<StringTemplate>(1);
    // The first entry can itself be null, when its key has no record.
    text = textList.empty() ? nullptr : textList.front();
}

}  // namespace grove
