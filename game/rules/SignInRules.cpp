/*
 * Derives the sign-in calendar from a stored day count, a claimable flag, a countdown and one mark
 * per claimed chest. NextDay raises the count and sets the flag, ClaimDay clears the flag and arms
 * the countdown to midnight, and the following NextDay waits for that. Buttons, bar and chests are
 * computed from the count on each call.
 */
#include "game/rules/SignInRules.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/TimeManager.h"
#include "game/config/TempSignIn.h"
#include "game/rules/Equation.h"
#include "game/rules/ResetClock.h"
#include "game/save/Archives.h"

namespace grove {
namespace {

// The first login arms its sign-in countdown under this same text.
const std::string& TimerKey() {
    static const std::string key = EnumString(ArchivesType::SignIn);
    return key;
}

// The day runs on across cycles, so day 12 gives "AlreadyAward12" and no later cycle meets an old
// mark.
std::string ChestKey(int day) {
    return std::string(SignInRules::ALREADY) + std::to_string(day);
}

const std::vector<AwardsData>& Entries() {
    return TempSignIn::Instance().lis_TaskAwardData;
}

}  // namespace

int SignInRules::Day() {
    int d = Archives::GetArchiveCount(ArchivesType::SignIn, DAY, 0);
    if (d >= 0) return d;
    engine::Log::Warning("SignInRules: the stored day count " + std::to_string(d) + " counts as 0");
    return 0;
}

bool SignInRules::CanGet() {
    return GamePlayerPrefs::GetBool(SIGNINCANGET, false);
}

bool SignInRules::NextDay() {
    int d = Day();
    bool count = false;
    if (d == 0) {
        // Nothing counted yet: the first day is today, whatever the first start prepared.
        count = true;
    } else if (!CanGet()) {
        TimeManager* timers = TimeManager::Instance();
        count =
            !timers || ResetClock::IsDue(*timers, TimerKey(), ResetClock::NextMidnight(engine::Clock::Now()));
    }
    if (!count) return false;
    GamePlayerPrefs::SetBool(SIGNINCANGET, true);
    // Adds the difference to the raw stored count, which also repairs a negative one: with -3
    // stored, Day gives 0 and 0 + 1 + 3 = 4 is added, leaving 1.
    Archives::AddArchiveCount(ArchivesType::SignIn, DAY,
                              d + 1 - Archives::GetArchiveCount(ArchivesType::SignIn, DAY, 0), "SignIn");
    engine::Log::Info("SignInRules: sign-in day " + std::to_string(d + 1) + " at " +
                      engine::Clock::Format(engine::Clock::Now()));
    return true;
}

bool SignInRules::ClaimDay() {
    // The first login sets the flag while the count is still 0, so NextDay must count day 1 before
    // a claim succeeds.
    if (!CanGet() || Day() < 1) return false;
    GamePlayerPrefs::SetBool(SIGNINCANGET, false);
    if (TimeManager* timers = TimeManager::Instance())
        timers->AddTime(TimerKey(), ResetClock::NextMidnight(engine::Clock::Now()));
    return true;
}

// Days 1 to 10 give 0 and 11 to 20 give 10; day 0 gives -1 / 10, which truncates to 0.
int SignInRules::CycleBase() {
    return 10 * ((Day() - 1) / 10);
}

int SignInRules::BarValue() {
    int d = Day();
    return d < 1 ? 0 : (d - 1) % 10 + 1;
}

// Day 7 gives button 6 and day 8 button 0; -1 means no day yet.
int SignInRules::TodayButton() {
    int d = Day();
    return d < 1 ? -1 : (d - 1) % 7;
}

// On day 13 chest 2 stands at 10 + 2 + 4 = 16.
int SignInRules::MilestoneDay(int chest) {
    return CycleBase() + 2 + 2 * chest;
}

// Chests read their rewards by index from the same list as the day buttons, so the count stops at
// its size.
int SignInRules::ChestCount() {
    return std::min(kChests, static_cast<int>(Entries().size()));
}

SignInRules::ChestState SignInRules::StateOfChest(int chest) {
    if (chest < 0 || chest >= ChestCount()) return ChestState::Locked;
    int q = MilestoneDay(chest);
    if (Day() < q) return ChestState::Locked;
    return Archives::IsHaveArchive(ArchivesType::SignIn, ChestKey(q)) ? ChestState::Claimed
                                                                      : ChestState::Claimable;
}

bool SignInRules::ClaimChest(int chest) {
    if (StateOfChest(chest) != ChestState::Claimable) return false;
    Archives::AddArchive(ArchivesType::SignIn, ChestKey(MilestoneDay(chest)), "SignIn");
    return true;
}

AwardsData SignInRules::DayAwards(int index) {
    if (index < 0 || index >= static_cast<int>(Entries().size())) return {};
    AwardsData day = Entries()[index];
    for (TaskAwardData& award : day.lis_Awards) award.d_Count = 0;
    return day;
}

AwardsData SignInRules::PreparedChest(int chest, int playerLevel) {
    if (chest < 0 || chest >= ChestCount()) return {};
    AwardsData box = Entries()[chest];
    box.i_UnlockSlider = MilestoneDay(chest);
    for (TaskAwardData& award : box.lis_Awards)
        award.d_Count =
            award.taskAwardType == TaskAwardType::LargeNumber ? Equation::TreasureChestGold(playerLevel) : 0;
    return box;
}

bool SignInRules::HasTips() {
    if (CanGet()) return true;
    for (int k = 0; k < ChestCount(); ++k)
        if (StateOfChest(k) == ChestState::Claimable) return true;
    return false;
}

// Day 5 still unclaimed gives 4; the lower bound covers the flag being set on day 0.
int SignInRules::ClaimedDays() {
    return std::max(0, Day() - (CanGet() ? 1 : 0));
}

}  // namespace grove
