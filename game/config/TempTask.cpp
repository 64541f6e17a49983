/*
 * Loads four separate lists, tasks and chests for the daily and weekly pages, into one cached
 * instance; without the asset all four stay empty.
 */
#include "game/config/TempTask.h"

#include <string>

#include "game/config/DataAsset.h"

namespace grove {

TempTask& TempTask::Instance() {
    return DataAsset::Cached<TempTask>([] {
        TempTask t;
        if (auto json = DataAsset::Load("TempTask")) {
            DataAsset::ReadList(*json, "TaskDailies_TaskItemData", t.TaskDailies_TaskItemData, "TempTask");
            DataAsset::ReadList(*json, "TaskWeekies_TaskItemData", t.TaskWeekies_TaskItemData, "TempTask");
            DataAsset::ReadList(*json, "TaskDailies_TaskBoxData", t.TaskDailies_TaskBoxData, "TempTask");
            DataAsset::ReadList(*json, "TaskWeekies_TaskBoxData", t.TaskWeekies_TaskBoxData, "TempTask");
        }
        return t;
    });
}

void TempTask::InitSigInData() {
    // Numbering restarts for each page, so both have a "TaskItem 0"; keys are unique within a
    // page, not across the two. Existing keys are overwritten.
    for (auto* list : {&TaskDailies_TaskItemData, &TaskWeekies_TaskItemData})
        for (size_t i = 0; i < list->size(); ++i) (*list)[i].key = "TaskItem " + std::to_string(i);
}

}  // namespace grove
