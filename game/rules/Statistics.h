#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/base/EnumInfo.h"

namespace grove {

// Lifetime figures of the save: what the statistics window shows.
enum class Statistic : int {
    PlayedSeconds = 0,
    TreesHarvested = 1,
    MaterialsGathered = 2,
    OrdersCompleted = 3,
    GoldEarned = 4,
    GoldSpent = 5,
};

template <>
struct EnumInfo<Statistic> {
    static constexpr std::array<std::string_view, 6> names = {
        "PlayedSeconds", "TreesHarvested", "MaterialsGathered", "OrdersCompleted", "GoldEarned", "GoldSpent"};
    static constexpr bool hasNone = false;
};

// Counted in the store under "Statistics_" + the figure's name, so they survive restarts, kills
// and backups like the rest of the save. Time played is gathered in memory and stored every few
// seconds and whenever the game loses focus, so it costs no write per frame.
class Statistics {
  public:
    static constexpr double kPlayTimeFlushSeconds = 10;

    static std::string Key(Statistic figure);
    // Adds a positive, finite amount (anything else is ignored).
    static void Add(Statistic figure, double amount);
    static double Get(Statistic figure);
    // Real seconds played in focus.
    static void AddPlayTime(double seconds);
    // Stores the time played gathered so far.
    static void Flush();
    // The highest level reached and the days signed in come from their own records.
    static int HighestLevel();
    static int DaysSignedIn();
};

}  // namespace grove
