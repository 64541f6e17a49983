/*
 * Fills an equipment record: cells 1 to 4 and 8 hold keys that become links to records of four
 * other tables, while the kind and the sprite names are stored directly in the record.
 */
#include "game/config/EquipTemplate.h"

#include "game/config/DrawTemplate.h"
#include "game/config/GainTemplate.h"
#include "game/config/RarityEffectTemplate.h"
#include "game/config/StringTemplate.h"

namespace grove {

void EquipTemplate::Read(const TableRow& row) {
    str_name = row.Ref<StringTemplate>(1, "str_name");
    str_Introduce = row.Ref<StringTemplate>(2, "str_Introduce");
    gainTemp = row.Ref<GainTemplate>(3, "gainTemp");
    drawTemp = row.Ref<DrawTemplate>(4, "drawTemp");
    equipType = row.Enum<EquipType>(5);
    icon = row.Text(6);
    icon_Type = row.Text(7);
    lis_RarityEffectTemplate = row.RefList<RarityEffectTemplate>(8, "lis_RarityEffectTemplate");
}

}  // namespace grove
