/*
 * Turns reports of play into stored counters and tells listeners which task page changed. A report
 * of a daily type raises the counters of two pages at once, while gold arrives through the
 * currency events that CountGoldFlows subscribes to and lands in one accumulator per gold series.
 * Other achievement progress is not stored here but measured on demand from the equipment source,
 * the player level or the login count. Listeners, the equipment source and the tally of this run
 * share one in-memory state, so SetEquipLevelSource and CountGoldFlows have to run again after a
 * reset of the statics.
 */
#include "game/rules/TaskProgress.h"

#include <cmath>
#include <exception>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/KeyText.h"
#include "game/rules/GameManager.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/Statistics.h"
#include "game/save/CurrencyLargeNumber.h"

namespace grove {
namespace {

// Lives in memory only; the counters themselves are in the store and outlast it. A reset replaces
// the whole struct, so the listeners and the countingGold guard go together.
struct State {
    std::map<TaskDailiesType, int> reported;
    ED_1Param<TaskPageType> changed;
    std::function<int(EquipType)> equipLevel;
    bool countingGold = false;
};

State& TheState() {
    static State state;
    static bool registered = false;
    // The flag sits outside State, so a reset that clears State does not make the next call
    // register a second hook.
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { state = State{}; });
    }
    return state;
}

// A stored counter that is negative cannot come from counting: it is logged and read as 0.
int ReadCounter(const std::string& key) {
    int value = engine::PlayerPrefs::GetInt(key, 0);
    if (value >= 0) return value;
    engine::Log::Warning("TaskProgress: the counter " + key + " holds " + std::to_string(value) +
                         "; it counts as 0");
    return 0;
}

double ReadGold(const std::string& key) {
    double value = GamePlayerPrefs::GetDouble(key, 0);
    if (std::isfinite(value) && value >= 0) return value;
    engine::Log::Warning("TaskProgress: the accumulator " + key + " is no amount; it counts as 0");
    return 0;
}

// Whether a task of the page was claimed: "<page><task>".
struct ClaimKey : KeyText {
    ClaimKey(TaskPageType page, std::string_view task) { Add(EnumName(page)).Add(task); }
};

void CountGold(TaskAchievementsType type, LargeNumberType currency, double amount) {
    if (currency == LargeNumberType::Gold) TaskProgress::AddTaskProgress(type, amount);
}

}  // namespace

std::string TaskProgress::CounterKey(TaskPageType page, TaskDailiesType type) {
    return EnumString(page) + "-" + EnumString(type);
}

std::string TaskProgress::GoldKey(TaskAchievementsType type) {
    return EnumString(TaskPageType::TaskAchievements) + "-" + EnumString(type);
}

void TaskProgress::AddTaskProgress(TaskDailiesType type, int count) {
    if (type == TaskDailiesType::End || count <= 0) return;
    if (type == TaskDailiesType::HarvestMaterials) Statistics::Add(Statistic::MaterialsGathered, count);
    if (type == TaskDailiesType::CompleteOrders) Statistics::Add(Statistic::OrdersCompleted, count);
    int& reported = TheState().reported[type];
    // Comparing with the room left avoids signed overflow, which is undefined: with 5 left below
    // the maximum and a count of 8, 8 > 5 holds and the tally stops at the maximum.
    reported = count > std::numeric_limits<int>::max() - reported ? std::numeric_limits<int>::max()
                                                                  : reported + count;
    for (TaskPageType page : {TaskPageType::TaskDailies, TaskPageType::TaskWeekies}) {
        std::string key = CounterKey(page, type);
        int now = ReadCounter(key);
        // A counter that reaches the top stays there.
        now = count > std::numeric_limits<int>::max() - now ? std::numeric_limits<int>::max() : now + count;
        GamePlayerPrefs::SetInt(key, now);
    }
    // Both counters are written before either page is announced, so a listener of one page that
    // also reads the other does not meet a half-applied report.
    DoCallback(TaskPageType::TaskDailies);
    DoCallback(TaskPageType::TaskWeekies);
}

// The statistic and the accumulator take the same amount but live apart: ExpendAllProgress zeroes
// only the accumulator, so the lifetime figure keeps growing across claims.
void TaskProgress::AddTaskProgress(TaskAchievementsType type, double count) {
    if (!IsGoldSeries(type) || !std::isfinite(count) || count <= 0) return;
    Statistics::Add(type == TaskAchievementsType::EarnGold ? Statistic::GoldEarned : Statistic::GoldSpent,
                    count);
    std::string key = GoldKey(type);
    GamePlayerPrefs::SetDouble(key, ReadGold(key) + count);
    DoCallback(TaskPageType::TaskAchievements);
}

int TaskProgress::GetTaskProgress(TaskPageType page, TaskDailiesType type) {
    if (page == TaskPageType::TaskAchievements || type == TaskDailiesType::End) return 0;
    return ReadCounter(CounterKey(page, type));
}

void TaskProgress::GetTaskProgress(TaskAchievementsType type, double& progress) {
    progress = IsGoldSeries(type) ? ReadGold(GoldKey(type)) : 0;
}

// The type of the output variable picks the overload: an int gives the measured series, and a gold
// series ends in the default branch with 0, while a double reads the accumulator.
void TaskProgress::GetTaskProgress(TaskAchievementsType type, int& progress) {
    auto equip = [](EquipType kind) {
        const auto& source = TheState().equipLevel;
        return source ? source(kind) : 0;
    };
    switch (type) {
        case TaskAchievementsType::UpgradeEquipToLevel:
            progress = equip(EquipType::Weapon);
            return;
        case TaskAchievementsType::UpgradeBackpackToLevel:
            progress = equip(EquipType::Backpack);
            return;
        case TaskAchievementsType::UpgradeHatToLevel:
            progress = equip(EquipType::Hat);
            return;
        case TaskAchievementsType::UpgradeShoeToLevel:
            progress = equip(EquipType::Shoe);
            return;
        case TaskAchievementsType::UpgradeShirtToLevel:
            progress = equip(EquipType::Clothing);
            return;
        case TaskAchievementsType::UpgradeBeltToLevel:
            progress = equip(EquipType::Belt);
            return;
        case TaskAchievementsType::ReachLevel:
            progress = PlayerLevelManager::GetPlayerLevel();
            return;
        case TaskAchievementsType::LoginGameDays:
            progress = GameManager::LoginTimes();
            return;
        default:
            progress = 0;
            return;
    }
}

// Clears one page's counter only: with 7 on both pages, expending the daily one leaves 7 on the
// weekly one, though AddTaskProgress raises them together.
void TaskProgress::ExpendAllProgress(TaskPageType page, TaskDailiesType type) {
    if (page == TaskPageType::TaskAchievements || type == TaskDailiesType::End) return;
    GamePlayerPrefs::SetInt(CounterKey(page, type), 0);
    DoCallback(page);
}

// Sets the total to 0 instead of subtracting a goal, so 1300 gathered towards 1000 carries nothing
// over.
void TaskProgress::ExpendAllProgress(TaskPageType page, TaskAchievementsType type) {
    if (page != TaskPageType::TaskAchievements || !IsGoldSeries(type)) return;
    GamePlayerPrefs::SetDouble(GoldKey(type), 0);
    DoCallback(page);
}

bool TaskProgress::IsClaimed(TaskPageType page, std::string_view key) {
    return GamePlayerPrefs::GetBool(ClaimKey(page, key), false);
}

void TaskProgress::SetClaimed(TaskPageType page, std::string_view key, bool claimed) {
    GamePlayerPrefs::SetBool(ClaimKey(page, key), claimed);
}

ED_1Param<TaskPageType>& TaskProgress::ED_OnProgressChange() {
    return TheState().changed;
}

void TaskProgress::DoCallback(TaskPageType page) {
    TheState().changed.ForEach([&](const std::function<void(TaskPageType)>& fn) {
        // Each listener is guarded on its own, so one that throws is logged and the others still
        // hear of the change; its exception does not reach the code that reported the progress.
        try {
            fn(page);
        } catch (const std::exception& e) {
            engine::Log::Error("回调异常key:" + EnumString(page) + " " + e.what());
        } catch (...) {
            engine::Log::Error("回调异常key:" + EnumString(page));
        }
    });
}

void TaskProgress::CountGoldFlows() {
    State& s = TheState();
    // A second subscription would count each gain and payment twice.
    if (s.countingGold) return;
    s.countingGold = true;
    CurrencyLargeNumber::ED_OnGained().Add([](LargeNumberType currency, double amount) {
        CountGold(TaskAchievementsType::EarnGold, currency, amount);
    });
    CurrencyLargeNumber::ED_OnSpent().Add([](LargeNumberType currency, double amount) {
        CountGold(TaskAchievementsType::SpendGold, currency, amount);
    });
}

void TaskProgress::SetEquipLevelSource(std::function<int(EquipType)> source) {
    TheState().equipLevel = std::move(source);
}

// Uses find, so asking about an unreported type adds no entry. ExpendAllProgress leaves this tally
// alone, so it can exceed the stored counters.
int TaskProgress::ReportedProgress(TaskDailiesType type) {
    auto& reported = TheState().reported;
    auto it = reported.find(type);
    return it == reported.end() ? 0 : it->second;
}

}  // namespace grove
