/*
 * Fills vehicle records row by row, then checks the whole table once parsing ends.
 */
#include "game/config/FinishedTemplate.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace grove {

void FinishedTemplate::Read(const TableRow& row) {
    prefab = row.Text(1);
    logo = row.Text(2);
    icon = row.Text(3);
    unlockPlayerLevel = row.Int(4);
    finishType = row.Enum<FinishType>(5);
}

void FinishedTemplate::AfterParse() {
    // An empty table gets no message here; ConfigManager::EmptyTables reports that case.
    if (msData.empty()) return;
    // Works on msData directly, which is complete by now. Level 0 also counts as available from
    // the start.
    bool any =
        std::any_of(msData.begin(), msData.end(), [](const Ptr& f) { return f->unlockPlayerLevel <= 1; });
    if (!any)
        engine::Log::Error("FinishedTemplate: no vehicle is unlocked at level 1, so no order can be made");
}

}  // namespace grove
