#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/config/AwardsData.h"
#include "game/config/TaskItemData.h"
#include "game/config/TaskTypes.h"

namespace grove {

struct AchievementsTemplate;

// The rules of the task pages and the achievement series: which task, chest and series can be
// claimed, what a claim changes, the daily and weekly resets and the hint of the task button.
// Paying a chest's rewards is the caller's; everything a claim changes is stored here at once.
class TaskRules {
  public:
    enum class ChestState { Locked = 0, Claimable = 1, Claimed = 2 };

    static const std::vector<TaskItemData>& Tasks(TaskPageType page);
    // The chests of the page as they pay at `playerLevel`: copies whose gold rewards carry the
    // computed amount (and every other reward exactly its count).
    static std::vector<AwardsData> PreparedBoxes(TaskPageType page, int playerLevel);

    // Activity points and claimed chests of a page.
    static int Points(TaskPageType page);
    static int BoxesClaimed(TaskPageType page);

    // Chests are claimed in order: the first BoxesClaimed show claimed, the next one is claimable
    // once the points reach it, the rest wait.
    static ChestState StateOf(TaskPageType page, int index);
    // Claims chest `index` when it is the next claimable one; false, with nothing changed, otherwise.
    static bool ClaimChest(TaskPageType page, int index);

    static bool IsTaskClaimable(TaskPageType page, const TaskItemData& task);
    // Marks the task claimed and adds its points; false when it cannot be claimed.
    static bool ClaimTask(TaskPageType page, const TaskItemData& task);

    // Points and chests to 0; the counters and claimed flags of the page's tasks cleared.
    static void UpdateTime(TaskPageType page);
    // A reset that also arms the page's next deadline.
    static void InitTaskDailiesTime();
    static void InitTaskWeekiesTime();
    // At the button's unlock: each page whose deadline is missing or passed is reset.
    static void CheckResets();

    // ---- achievements
    static int AchievementLevel(TaskAchievementsType type);
    // The row of the series' current level; null when the series is finished.
    static std::shared_ptr<AchievementsTemplate> AchievementRow(TaskAchievementsType type);
    // The goal of the current level and the progress towards it; false when the series is finished
    // or its condition is no number (logged).
    static bool AchievementGoal(TaskAchievementsType type, double& condition, double& progress);
    static bool CompareTheSize(TaskAchievementsType type);
    // Pays the level's diamonds, moves the series on and starts the gold series counting anew;
    // returns the diamonds paid (0 when nothing was claimable).
    static int ClaimAchievement(TaskAchievementsType type);

    // ---- the button's hint
    static bool TipsTaskDailies(TaskPageType page);
    // Any claimable series, also after a finished one.
    static bool TipsTaskAchievements();
    static bool HasTips();

    // Tasks, chests and series claimed in this run.
    static int ClaimedThisRun();
};

}  // namespace grove
