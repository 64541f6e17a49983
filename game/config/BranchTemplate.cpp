/*
 * Fills a material record from its table row, with the key already taken from cell 0.
 */
#include "game/config/BranchTemplate.h"

#include "game/config/StringTemplate.h"

namespace grove {

void BranchTemplate::Read(const TableRow& row) {
    branchType = row.Enum<BranchType>(1);
    iconSprite = row.Text(2);
    name = row.Ref<StringTemplate>(3, "name");
    upgradePriceUnit = row.Text(4);
    i_Price = row.Int(5);
    // kColumns is 6, so ParseRow also accepts a row that ends before this seventh cell.
    tint = row.Text(6);
}

}  // namespace grove
