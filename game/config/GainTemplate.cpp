/*
 * Fills a gain record, linking its name and introduction to text records by the keys in cells 2
 * and 3.
 */
#include "game/config/GainTemplate.h"

#include "game/config/StringTemplate.h"

namespace grove {

void GainTemplate::Read(const TableRow& row) {
    gainType = row.Enum<GainType>(1);
    str_name = row.Ref<StringTemplate>(2, "str_name");
    str_Introduce = row.Ref<StringTemplate>(3, "str_Introduce");
    Icon = row.Text(4);
}

}  // namespace grove
