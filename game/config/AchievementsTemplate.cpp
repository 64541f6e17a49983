/*
 * Fills an achievement row from its table columns, keeping the goal as text.
 */
#include "game/config/AchievementsTemplate.h"

#include "game/config/StringTemplate.h"

namespace grove {

void AchievementsTemplate::Read(const TableRow& row) {
    name = row.Ref<StringTemplate>(1, "name");
    diamond = row.Int(2);
    condition = row.Text(3);
}

}  // namespace grove
