/*
 * Maps the cells of a weapon row to fields by fixed index, starting at 1, with the name resolved
 * as a text reference.
 */
#include "game/config/WeaponTemplate.h"

#include "game/config/StringTemplate.h"

namespace grove {

void WeaponTemplate::Read(const TableRow& row) {
    rarityEffectType = row.Enum<RarityEffectType>(1);
    str_name = row.Ref<StringTemplate>(2, "str_name");
    AddChance = row.Float(3);
    AddEffect = row.Float(4);
}

}  // namespace grove
