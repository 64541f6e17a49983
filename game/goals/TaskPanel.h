#pragma once
#include "game/config/TaskTypes.h"

namespace grove {

// The daily and weekly tasks window. Its static progress entry is what harvests, orders and
// level-ups report to; the tasks themselves arrive with the goals issue, and until then the
// progress is only counted for this run.
class TaskPanel {
  public:
    static void AddTaskProgress(TaskDailiesType type, int count);
    // Progress reported in this run (for the bot's summary and for tests).
    static int ReportedProgress(TaskDailiesType type);
};

}  // namespace grove
