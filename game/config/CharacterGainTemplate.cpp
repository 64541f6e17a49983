#include "game/config/CharacterGainTemplate.h"

#include "game/config/GainTemplate.h"

namespace grove {

void CharacterGainTemplate::Read(const TableRow& row) {
    gainTemp = row.Ref<GainTemplate>(1, "gainTemp");
    Price = row.Text(2);
    AddEffect = row.Int(3);
    unlockLevel = row.Int(4);
}

}  // namespace grove
