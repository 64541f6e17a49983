#pragma once
#include <vector>

#include "game/config/AwardsData.h"
#include "game/config/TaskItemData.h"

namespace grove {

// The daily and weekly tasks and the chests of each page (data asset "TempTask").
struct TempTask {
    std::vector<TaskItemData> TaskDailies_TaskItemData;
    std::vector<TaskItemData> TaskWeekies_TaskItemData;
    std::vector<AwardsData> TaskDailies_TaskBoxData;
    std::vector<AwardsData> TaskWeekies_TaskBoxData;

    static TempTask& Instance();
    // Authoring: names the tasks of both pages "TaskItem " + their index.
    void InitSigInData();
};

}  // namespace grove
