#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "game/base/Delegates.h"
#include "game/config/TableEnums.h"
#include "game/config/TaskTypes.h"

namespace grove {

// The entry through which the whole game reports task progress, and the stored counters behind
// it: the daily and weekly counters of every task type, the gold accumulators of the achievement
// series and the claimed flags of the pages. Every change is stored at once and announced to
// the listeners of its page (the task window and the main-screen button).
class TaskProgress {
  public:
    // Adds to the daily and the weekly counter of the type.
    static void AddTaskProgress(TaskDailiesType type, int count);
    // Adds to the gold accumulator of SpendGold or EarnGold.
    static void AddTaskProgress(TaskAchievementsType type, double count);

    static int GetTaskProgress(TaskPageType page, TaskDailiesType type);
    // The gold accumulator of SpendGold and EarnGold.
    static void GetTaskProgress(TaskAchievementsType type, double& progress);
    // The measured progress of the series 2 to 9 (0 for the gold series).
    static void GetTaskProgress(TaskAchievementsType type, int& progress);

    static void ExpendAllProgress(TaskPageType page, TaskDailiesType type);
    // Only on the achievements page.
    static void ExpendAllProgress(TaskPageType page, TaskAchievementsType type);

    // The claimed flag of a task on a page (page name + task key).
    static bool IsClaimed(TaskPageType page, std::string_view key);
    static void SetClaimed(TaskPageType page, std::string_view key, bool claimed);

    // Announces a change of the page to its listeners.
    static void DoCallback(TaskPageType page);
    static ED_1Param<TaskPageType>& ED_OnProgressChange();

    // Counts every gold gain and payment of the currencies from now on (once per run).
    static void CountGoldFlows();
    // Where the equipment series read the highest level owned of a kind (0 until set).
    static void SetEquipLevelSource(std::function<int(EquipType)> source);

    // Progress reported in this run (for the bot's summary and for tests).
    static int ReportedProgress(TaskDailiesType type);

    static std::string CounterKey(TaskPageType page, TaskDailiesType type);
    static std::string GoldKey(TaskAchievementsType type);
};

}  // namespace grove
