#include "game/config/CharacterGainTemplate.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/config/GainTemplate.h"
#include "game/config/TableCell.h"

namespace grove {

void CharacterGainTemplate::Read(const TableRow& row) {
    gainTemp = row.Ref<GainTemplate>(1, "gainTemp");
    Price = row.Text(2);
    AddEffect = row.Int(3);
    // A level that does not parse keeps the step locked for good rather than giving it away.
    if (auto level = TableCell::PlainInt(row.Cell(4))) {
        unlockLevel = *level;
    } else {
        unlockLevel = std::numeric_limits<int>::max();
        engine::Log::Error("CharacterGainTemplate " + key + ": the unlock level \"" +
                           std::string(row.Cell(4)) + "\" is no number; the step stays locked");
    }
}

}  // namespace grove
