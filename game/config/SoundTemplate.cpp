/*
 * Fills a sound record from cells 1 to 4 of its row.
 */
#include "game/config/SoundTemplate.h"

namespace grove {

void SoundTemplate::Read(const TableRow& row) {
    ClipPath = row.Text(1);
    Delay = row.Float(2);
    volume = row.Float(3);
    IsLoop = row.Bool(4);
}

}  // namespace grove
