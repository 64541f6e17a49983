/*
 * Defines three int-backed enums for task pages, counted daily and weekly goals, and achievement
 * series, and pairs each with an EnumInfo specialization that holds its names as compile-time
 * data. The names stand in value order, so an enumerator and its name share one position. A change
 * to an enum therefore has to be made in both places. The predicate at the end splits the
 * achievement series into those that count gold and the rest.
 */
#pragma once
#include "game/base/EnumInfo.h"

namespace grove {

// The task pages; the names are stored in progress keys and timers.
enum class TaskPageType : int { TaskDailies = 0, TaskWeekies = 1, TaskAchievements = 2 };
// Position equals value here: TaskWeekies is 1 and names[1] is "TaskWeekies". Renaming an entry
// would orphan progress already stored under the old name.
template <>
struct EnumInfo<TaskPageType> {
    static constexpr std::array<std::string_view, 3> names = {"TaskDailies", "TaskWeekies",
                                                              "TaskAchievements"};
    static constexpr bool hasNone = false;
};

// The counted daily and weekly goals; End is no goal.
enum class TaskDailiesType : int {
    UpgradeMaterials = 0,
    CompleteOrders = 1,
    HarvestMaterials = 2,
    UpgradeEquip = 3,
    LevelUp = 4,
    OpenTheGameTimes = 5,
    // End follows the last goal, so its value 6 is also the number of real goals. A new goal goes
    // before it, and End moves up by one.
    End = 6
};
// End has a name too, giving seven names for the values 0 to 6. The reader of TaskItemData
// therefore tests for End separately and rejects it.
template <>
struct EnumInfo<TaskDailiesType> {
    static constexpr std::array<std::string_view, 7> names = {"UpgradeMaterials",
                                                              "CompleteOrders",
                                                              "HarvestMaterials",
                                                              "UpgradeEquip",
                                                              "LevelUp",
                                                              "OpenTheGameTimes",
                                                              "End"};
    static constexpr bool hasNone = false;
};

// The achievement series; End is no series.
enum class TaskAchievementsType : int {
    SpendGold = 0,
    EarnGold = 1,
    UpgradeEquipToLevel = 2,
    UpgradeBackpackToLevel = 3,
    UpgradeHatToLevel = 4,
    UpgradeShoeToLevel = 5,
    UpgradeShirtToLevel = 6,
    UpgradeBeltToLevel = 7,
    ReachLevel = 8,
    LoginGameDays = 9,
    // As with the daily goals, the value 10 equals the number of real series, 0 to 9.
    End = 10
};
template <>
struct EnumInfo<TaskAchievementsType> {
    static constexpr std::array<std::string_view, 11> names = {"SpendGold",
                                                               "EarnGold",
                                                               "UpgradeEquipToLevel",
                                                               "UpgradeBackpackToLevel",
                                                               "UpgradeHatToLevel",
                                                               "UpgradeShoeToLevel",
                                                               "UpgradeShirtToLevel",
                                                               "UpgradeBeltToLevel",
                                                               "ReachLevel",
                                                               "LoginGameDays",
                                                               "End"};
    static constexpr bool hasNone = false;
};

// The two series that count gold (earned, spent) rather than levels or days.
constexpr bool IsGoldSeries(TaskAchievementsType type) {
    return type == TaskAchievementsType::SpendGold || type == TaskAchievementsType::EarnGold;
}

}  // namespace grove
