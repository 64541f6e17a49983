#pragma once
#include <vector>

#include "game/config/AwardsData.h"

namespace grove {

// The rules of the sign-in calendar: the day count D, today's claim, the milestone chests of each
// ten-day cycle and the hint of the sign-in button. One day is counted per claimed day and passed
// midnight; paying the rewards is the caller's.
class SignInRules {
  public:
    static constexpr const char* ALREADY = "AlreadyAward";
    static constexpr const char* DAY = "Day";
    static constexpr const char* SIGNINCANGET = "SignInCanGet";
    // Milestone chests per ten-day cycle, on cycle days 2, 4, ... 10.
    static constexpr int kChests = 5;

    enum class ChestState { Locked = 0, Claimable = 1, Claimed = 2 };

    static int Day();
    static bool CanGet();
    // Counts the next sign-in day when the last one was claimed and its midnight has passed (a
    // new game counts its first day at once); true when a day was counted.
    static bool NextDay();
    // Today's reward: false when it is not claimable. Otherwise it is marked claimed and the next
    // day waits for the next local midnight.
    static bool ClaimDay();

    static int CycleBase();
    static int BarValue();
    static int TodayButton();
    static int MilestoneDay(int chest);
    static int ChestCount();
    static ChestState StateOfChest(int chest);
    // False, with nothing changed, unless the chest is reached and not yet claimed.
    static bool ClaimChest(int chest);

    // The rewards of day button `index`, each paying exactly its count.
    static AwardsData DayAwards(int index);
    // Chest `chest` as it pays at `playerLevel`: a copy of its entry with the milestone day as its
    // threshold and the computed gold on its gold rewards. The entry itself is left alone.
    static AwardsData PreparedChest(int chest, int playerLevel);

    static bool HasTips();
    // Day rewards claimed on this save.
    static int ClaimedDays();
};

}  // namespace grove
