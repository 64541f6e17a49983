/*
 * Fills a tree row from its table cells by fixed column index, resolving branch references on the
 * way, and draws a random lean from the row's angles. After parsing, the table is checked for a
 * tree available at level 1.
 */
#include "game/config/TreeTemplate.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/BranchTemplate.h"

namespace grove {

void TreeTemplate::Read(const TableRow& row) {
    mesh = row.Text(1);
    material = row.Text(2);
    defaultBranch = row.Ref<BranchTemplate>(3, "defaultBranch");
    randomBranch = row.RefList<BranchTemplate>(4, "randomBranch");
    unlockPlayerLevel = row.Int(5);
    angle = row.IntList(6);
    tint = row.Text(7);
}

int TreeTemplate::RandomAngle() const {
    if (angle.empty()) return 0;
    return angle[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(angle.size())))];
}

void TreeTemplate::AfterParse() {
    // An empty table returns here and is not reported as lacking a starter tree.
    if (msData.empty()) return;
    bool any =
        std::any_of(msData.begin(), msData.end(), [](const Ptr& t) { return t->unlockPlayerLevel <= 1; });
    if (!any)
        engine::Log::Error("TreeTemplate: no tree is unlocked at level 1, so no tree can grow on a new map");
}

}  // namespace grove
