/*
 * Decides what can be claimed on the task pages and in the achievement series, and applies a
 * claim. Task counters come from TaskProgress; a claimed task adds its points to the page's Slider
 * count in Archives, those points open chests, and the GetBox count says how many chests are
 * already taken. Each claim method repeats the matching check before it writes, so the hint
 * methods and the claims answer by the same rule. A reset through the Init methods sets the page's
 * next deadline, if a TimeManager exists, and clears points, chests, counters and flags together.
 */
#include "game/rules/TaskRules.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/TimeManager.h"
#include "game/config/AchievementsTemplate.h"
#include "game/config/TempTask.h"
#include "game/rules/Equation.h"
#include "game/rules/ResetClock.h"
#include "game/rules/TaskProgress.h"
#include "game/save/Archives.h"
#include "game/save/MoneyManager.h"

namespace grove {
namespace {

int& ClaimCount() {
    static int count = 0;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { count = 0; });
    }
    return count;
}

// Other pages get one shared empty list, so the reference stays valid and callers simply find no
// chests.
const std::vector<AwardsData>& Boxes(TaskPageType page) {
    TempTask& data = TempTask::Instance();
    static const std::vector<AwardsData> none;
    if (page == TaskPageType::TaskDailies) return data.TaskDailies_TaskBoxData;
    if (page == TaskPageType::TaskWeekies) return data.TaskWeekies_TaskBoxData;
    return none;
}

// A stored count below 0 cannot come from claiming; it reads as 0.
int StoredCount(ArchivesType family, TaskPageType page) {
    int value = Archives::GetArchiveCount(family, EnumName(page), 0);
    return value < 0 ? 0 : value;
}

// The deadline is armed first because UpdateTime notifies listeners, and a listener that looks at
// the timer then already finds the next one.
void Reset(TaskPageType page, void (*arm)()) {
    arm();
    TaskRules::UpdateTime(page);
}

void ArmDailies() {
    if (TimeManager* timers = TimeManager::Instance())
        timers->AddTime(EnumString(TaskPageType::TaskDailies),
                        ResetClock::NextMidnight(engine::Clock::Now()));
}

void ArmWeekies() {
    if (TimeManager* timers = TimeManager::Instance())
        timers->AddTime(EnumString(TaskPageType::TaskWeekies), ResetClock::WeekEnd(engine::Clock::Now()));
}

}  // namespace

const std::vector<TaskItemData>& TaskRules::Tasks(TaskPageType page) {
    TempTask& data = TempTask::Instance();
    static const std::vector<TaskItemData> none;
    if (page == TaskPageType::TaskDailies) return data.TaskDailies_TaskItemData;
    if (page == TaskPageType::TaskWeekies) return data.TaskWeekies_TaskItemData;
    return none;
}

std::vector<AwardsData> TaskRules::PreparedBoxes(TaskPageType page, int playerLevel) {
    std::vector<AwardsData> boxes = Boxes(page);
    // The box index goes into the gold formula, so the order of the boxes matters. Rewards other
    // than LargeNumber get 0, whatever the config held; the config itself is not touched.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (TaskAwardData& award : boxes[i].lis_Awards)
            award.d_Count = award.taskAwardType == TaskAwardType::LargeNumber
                                ? Equation::TreasureChestGold(page, playerLevel, static_cast<int>(i))
                                : 0;
    return boxes;
}

int TaskRules::Points(TaskPageType page) {
    return StoredCount(ArchivesType::Slider, page);
}

int TaskRules::BoxesClaimed(TaskPageType page) {
    return StoredCount(ArchivesType::GetBox, page);
}

// With 2 chests claimed, chests 0 and 1 are Claimed and chest 2 is Claimable once the points reach
// its i_UnlockSlider. Chest 3 stays Locked even if the points would cover it, until chest 2 is
// taken. An index outside the list is Locked too.
TaskRules::ChestState TaskRules::StateOf(TaskPageType page, int index) {
    const auto& boxes = Boxes(page);
    if (index < 0 || index >= static_cast<int>(boxes.size())) return ChestState::Locked;
    int claimed = BoxesClaimed(page);
    if (index < claimed) return ChestState::Claimed;
    if (index == claimed && Points(page) >= boxes[index].i_UnlockSlider) return ChestState::Claimable;
    return ChestState::Locked;
}

bool TaskRules::ClaimChest(TaskPageType page, int index) {
    // Claimable implies that index equals the claimed count, so adding 1 marks exactly this chest.
    // Points are not spent: they stay for the later chests.
    if (StateOf(page, index) != ChestState::Claimable) return false;
    // From the count as read, so a damaged stored count never opens a chest twice.
    Archives::SetArchiveCount(ArchivesType::GetBox, EnumString(page), BoxesClaimed(page) + 1, "TaskAward");
    ++ClaimCount();
    return true;
}

// The counter keeps its value after a claim, so the claimed flag is what blocks a second one.
// Tasks of one type on a page read the same counter and can come due together.
bool TaskRules::IsTaskClaimable(TaskPageType page, const TaskItemData& task) {
    return !TaskProgress::IsClaimed(page, task.key) &&
           TaskProgress::GetTaskProgress(page, task.taskDailiesType) >= task.i_Condition;
}

bool TaskRules::ClaimTask(TaskPageType page, const TaskItemData& task) {
    if (!IsTaskClaimable(page, task)) return false;
    // The flag goes first: SetArchiveCount runs listeners, which would otherwise find the task
    // still claimable.
    TaskProgress::SetClaimed(page, task.key, true);
    Archives::SetArchiveCount(ArchivesType::Slider, EnumString(page),
                              Points(page) + std::max(task.i_Award, 0), "TaskDailiesItem");
    ++ClaimCount();
    return true;
}

void TaskRules::UpdateTime(TaskPageType page) {
    Archives::ExpendAllArchiveItem(ArchivesType::Slider, EnumString(page), "UpdateTime");
    Archives::ExpendAllArchiveItem(ArchivesType::GetBox, EnumString(page), "UpdateTime");
    for (const TaskItemData& task : Tasks(page)) {
        TaskProgress::ExpendAllProgress(page, task.taskDailiesType);
        TaskProgress::SetClaimed(page, task.key, false);
    }
    // The loop announced the page while later tasks still had their flags, and SetClaimed
    // announces nothing, so this last call shows listeners the finished reset.
    TaskProgress::DoCallback(page);
    engine::Log::Info("TaskRules: " + EnumString(page) + " reset at " +
                      engine::Clock::Format(engine::Clock::Now()));
}

void TaskRules::InitTaskDailiesTime() {
    Reset(TaskPageType::TaskDailies, ArmDailies);
}

void TaskRules::InitTaskWeekiesTime() {
    Reset(TaskPageType::TaskWeekies, ArmWeekies);
}

void TaskRules::CheckResets() {
    TimeManager* timers = TimeManager::Instance();
    if (!timers) return;
    // One reading of the clock serves both pages, so they are judged at the same moment.
    auto now = engine::Clock::Now();
    if (ResetClock::IsDue(*timers, EnumString(TaskPageType::TaskDailies), ResetClock::NextMidnight(now)))
        InitTaskDailiesTime();
    if (ResetClock::IsDue(*timers, EnumString(TaskPageType::TaskWeekies), ResetClock::WeekEnd(now)))
        InitTaskWeekiesTime();
}

int TaskRules::AchievementLevel(TaskAchievementsType type) {
    int level = Archives::GetArchiveCount(ArchivesType::TaskAchievementsLevel, EnumName(type), 1);
    return level < 1 ? 1 : level;
}

// The key is the series name, a colon and the level, so level 3 asks for the name followed by
// ":3".
std::shared_ptr<AchievementsTemplate> TaskRules::AchievementRow(TaskAchievementsType type) {
    if (type == TaskAchievementsType::End) return nullptr;
    return AchievementsTemplate::Tem(EnumString(type) + ":" + std::to_string(AchievementLevel(type)));
}

bool TaskRules::AchievementGoal(TaskAchievementsType type, double& condition, double& progress) {
    auto row = AchievementRow(type);
    if (!row) return false;
    if (IsGoldSeries(type)) {
        // Written as a negation so that NaN fails too; condition < 0 would let it pass.
        if (!GamePlayerPrefs::TryParseDouble(row->condition, condition) || !(condition >= 0)) {
            engine::Log::Warning("TaskRules: the condition \"" + row->condition + "\" of " +
                                 EnumString(type) + " is no amount; the series counts as finished");
            return false;
        }
        TaskProgress::GetTaskProgress(type, progress);
        return true;
    }
    int goal = 0;
    const std::string& text = row->condition;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), goal);
    // The number has to fill the whole text: "12a" parses as 12 but stops before the a, so end
    // differs and the row is refused instead of giving a goal of 12.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("TaskRules: the condition \"" + text + "\" of " + EnumString(type) +
                             " is no whole number; the series counts as finished");
        return false;
    }
    int measured = 0;
    TaskProgress::GetTaskProgress(type, measured);
    condition = goal;
    progress = measured;
    return true;
}

bool TaskRules::CompareTheSize(TaskAchievementsType type) {
    double condition = 0, progress = 0;
    return AchievementGoal(type, condition, progress) && progress >= condition;
}

int TaskRules::ClaimAchievement(TaskAchievementsType type) {
    if (!CompareTheSize(type)) return 0;
    // Read before the level count is written below, because AchievementRow looks up by the level
    // stored at that moment. CompareTheSize has just found this row, so the pointer is not null.
    int diamonds = AchievementRow(type)->diamond;
    if (MoneyManager* money = MoneyManager::Instance(); money && diamonds > 0)
        money->Add(MoneyType::Diamond, diamonds, "");
    // Each level of the gold series counts from its claim.
    if (IsGoldSeries(type)) TaskProgress::ExpendAllProgress(TaskPageType::TaskAchievements, type);
    Archives::AddArchiveCount(
        ArchivesType::TaskAchievementsLevel, EnumString(type),
        AchievementLevel(type) + 1 -
            Archives::GetArchiveCount(ArchivesType::TaskAchievementsLevel, EnumString(type), 1),
        "TaskAchievementsItem");
    ++ClaimCount();
    return diamonds;
}

bool TaskRules::TipsTaskDailies(TaskPageType page) {
    const auto& boxes = Boxes(page);
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        if (StateOf(page, i) == ChestState::Claimable) return true;
    for (const TaskItemData& task : Tasks(page))
        if (IsTaskClaimable(page, task)) return true;
    return false;
}

// A finished series makes CompareTheSize false and the loop goes on to the next. The cast relies
// on the series having consecutive values from 0 up to End.
bool TaskRules::TipsTaskAchievements() {
    for (int t = 0; t < static_cast<int>(TaskAchievementsType::End); ++t)
        if (CompareTheSize(static_cast<TaskAchievementsType>(t))) return true;
    return false;
}

bool TaskRules::HasTips() {
    return TipsTaskDailies(TaskPageType::TaskDailies) || TipsTaskDailies(TaskPageType::TaskWeekies) ||
           TipsTaskAchievements();
}

int TaskRules::ClaimedThisRun() {
    return ClaimCount();
}

}  // namespace grove
