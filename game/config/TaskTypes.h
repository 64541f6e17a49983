#pragma once
#include "game/base/EnumInfo.h"

namespace grove {

// The task pages; the names are stored in progress keys and timers.
enum class TaskPageType : int { TaskDailies = 0, TaskWeekies = 1, TaskAchievements = 2 };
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
    End = 6
};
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

}  // namespace grove
