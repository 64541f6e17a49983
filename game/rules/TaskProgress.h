#pragma once
#include "game/config/TaskTypes.h"

namespace grove {

// The entry through which harvests, orders and level-ups report task progress. It counts what
// was reported in this run.
class TaskProgress {
  public:
    static void AddTaskProgress(TaskDailiesType type, int count);
    // Progress reported in this run (for the bot's summary and for tests).
    static int ReportedProgress(TaskDailiesType type);
};

}  // namespace grove
