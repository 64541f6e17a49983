/*
 * Fills a rarity effect record: its kind, a link to its introduction text, and two fractional
 * numbers.
 */
#include "game/config/RarityEffectTemplate.h"

#include "game/config/StringTemplate.h"

namespace grove {

void RarityEffectTemplate::Read(const TableRow& row) {
    rarityEffectType = row.Enum<RarityEffectType>(1);
    str_Introduce = row.Ref<StringTemplate>(2, "str_Introduce");
    AddChance = row.Float(3);
    AddEffect = row.Float(4);
}

}  // namespace grove
