/*
 * Runs the login of each start and keeps the counters and table rows that other rules read. The
 * first Inst call builds the single object, and Init logs in once: Login loads the stored count,
 * prepares a fresh store while that count is 0, then counts a day unless the stored day is today
 * or later. The instance and the login count sit in a static state that a statics reset empties,
 * so the next Inst logs in again.
 */
#include "game/rules/GameManager.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtils.h"
#include "game/base/TimeManager.h"
#include "game/config/BranchTemplate.h"
#include "game/config/CharacterGainTemplate.h"
#include "game/config/DrawTemplate.h"
#include "game/config/EquipTemplate.h"
#include "game/config/FinishedTemplate.h"
#include "game/config/GainTemplate.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/config/TaskTypes.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/EquipManager.h"
#include "game/rules/TaskProgress.h"
#include "game/save/Archives.h"
#include "game/services/AnalyseTools.h"

namespace grove {
namespace {

// Keys into the store. A renamed key reads as its default: level and chapter fall back to 1, and a
// login count of 0 runs the first-login setup again.
constexpr const char* kLoginTimes = "GA-LoginTimes";
constexpr const char* kLastLoginDate = "GA-LastLoginDate";
constexpr const char* kLevelIndex = "GA-LevelIndex";
constexpr const char* kChapterIndex = "GA-ChapterIndex";

struct GameState {
    std::unique_ptr<GameManager> instance;
    int loginTimes = 0;
};

// The flag lies outside the state, so it survives a reset and the handler is registered once. The
// reset also destroys the GameManager, and references from Inst end with it.
GameState& State() {
    static GameState state;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { state = GameState{}; });
    }
    return state;
}

// A table's rows, read on first use and kept for the run (a language change does not refresh them).
template <class T>
const std::vector<std::shared_ptr<T>>& CachedRows() {
    // Each row type gets its own pair of statics. A reset destroys the list, so a reference handed
    // out earlier must not be kept across it.
    static std::optional<std::vector<std::shared_ptr<T>>> rows;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { rows.reset(); });
    }
    if (!rows) rows = T::Lis();
    return *rows;
}

}  // namespace

GameManager& GameManager::Inst() {
    GameState& s = State();
    if (!s.instance) {
        // Stored before Init runs, so code reached from the login that calls Inst gets this object
        // instead of building a second one.
        s.instance.reset(new GameManager());
        s.instance->Init();
    }
    return *s.instance;
}

void GameManager::Init() {
    if (isInit) return;
    isInit = true;
    // Gold gained and spent from now on feeds the gold achievements.
    TaskProgress::CountGoldFlows();
    Login();
}

int GameManager::LoginTimes() {
    return State().loginTimes;
}
void GameManager::SetLoginTimes(int value) {
    State().loginTimes = value;
}

// Login compares this text with the stored one, so the form must stay the same: 3 May 2025 gives
// "2025-5-3", not "2025-05-03".
std::string GameManager::TodayText() {
    auto today = engine::Clock::ToLocal(engine::Clock::Now());
    return std::to_string(today.year) + "-" + std::to_string(today.month) + "-" + std::to_string(today.day);
}

bool GameManager::LastLoginIsAhead(const std::string& last) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The extra %c catches trailing characters: "2025-5-3x" fills four fields instead of three.
    // Text of another form returns false, so Login counts today and overwrites it.
    if (std::sscanf(last.c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) != 3) return false;
    auto now = engine::Clock::ToLocal(engine::Clock::Now());
    auto today = engine::Clock::FromLocal(now.year, now.month, now.day);
    auto stored = engine::Clock::FromLocal(y, m, d);
    // Both are day starts, so whole days are compared. With today 2025-3-10 and a stored
    // 2025-3-12, no day is counted until 2025-3-13.
    if (stored <= today) return false;
    if (stored - today > std::chrono::hours(24 * 366)) {
        // No clock moves back that far: a damaged date, set to today.
        engine::Log::Warning("GameManager: the last login day " + last +
                             " lies more than a year ahead; it is set to today");
        GamePlayerPrefs::SetString(kLastLoginDate, TodayText());
    } else {
        engine::Log::Warning("GameManager: the last login day " + last +
                             " lies ahead; the clock moved back, so no new day is counted");
    }
    return true;
}

void GameManager::Login() {
    GameState& s = State();
    s.loginTimes = engine::PlayerPrefs::GetInt(kLoginTimes, 0);
    // The count is raised only further down, so a first login that stopped before that finds 0 and
    // runs the setup again.
    if (s.loginTimes == 0) InitFirstLogin();
    std::string today = TodayText();
    std::string last = GamePlayerPrefs::GetString(kLastLoginDate, "");
    if (today == last || LastLoginIsAhead(last)) return;
    s.loginTimes += 1;
    GamePlayerPrefs::SetInt(kLoginTimes, s.loginTimes);
    GamePlayerPrefs::SetString(kLastLoginDate, today);
    AnalyseTools::Send("LoginTimes", "GameScene", AnalyticsParams{{"data", std::to_string(s.loginTimes)}},
                       true);
    CountOpenTheGame();
}

void GameManager::InitFirstLogin() {
    GamePlayerPrefs::SetInt(kChapterIndex, 1);
    GamePlayerPrefs::SetInt(kLevelIndex, 1);
    GamePlayerPrefs::SetBool("SignInCanGet", true);

    auto today = engine::Clock::ToLocal(engine::Clock::Now());
    TimeManager* timers = TimeManager::Instance();
    // The daily deadline is the next midnight; day + 1 leaves it to FromLocal to carry a 32nd into
    // the next month. The sign-in deadline is today's start, already passed, so that countdown is
    // due at once.
    if (timers) {
        timers->AddTime(EnumString(TaskPageType::TaskDailies),
                        engine::Clock::FromLocal(today.year, today.month, today.day + 1));
        timers->AddTime(EnumString(TaskPageType::TaskWeekies), SKUtils::GetThisWeekSunday());
        timers->AddTime(EnumString(ArchivesType::SignIn),
                        engine::Clock::FromLocal(today.year, today.month, today.day));
    }
    GiveStartingEquipment();
}

void GameManager::GiveStartingEquipment() {
    EquipManager* equip = EquipManager::Instance();
    auto weapon = EquipTemplate::Tem(std::string(kStartingEquipment));
    if (!equip || !weapon) {
        engine::Log::Error("GameManager: no starting equipment");
        return;
    }
    // Tops up to three, so a first login that stopped halfway and runs again gives no more.
    while (equip->GetEquipByKey(kStartingEquipment).size() < 3)
        if (!equip->AddEquip(weapon, 1, 0, 1)) return;
    EquipManager::Item worn;
    // Wears the first item only when nothing of this type is worn, so a repeated setup keeps the
    // current choice. The loop above ends with three items or a return, so front() has one.
    if (!equip->GetUseingEquipItem(weapon->equipType, worn))
        equip->UseEquipItem(equip->GetEquipByKey(kStartingEquipment).front());
}

void GameManager::CountOpenTheGame() {
    TaskProgress::AddTaskProgress(TaskDailiesType::OpenTheGameTimes, 1);
}

const std::vector<std::shared_ptr<PlayerLevelTemplate>>& GameManager::PlayerLevelTemps() {
    return CachedRows<PlayerLevelTemplate>();
}
const std::vector<std::shared_ptr<DrawTemplate>>& GameManager::DrawTemps() {
    return CachedRows<DrawTemplate>();
}
const std::vector<std::shared_ptr<GainTemplate>>& GameManager::GainTemps() {
    return CachedRows<GainTemplate>();
}
const std::vector<std::shared_ptr<TreeTemplate>>& GameManager::TreeTemps() {
    return CachedRows<TreeTemplate>();
}
const std::vector<std::shared_ptr<BranchTemplate>>& GameManager::BranchTemps() {
    return CachedRows<BranchTemplate>();
}
const std::vector<std::shared_ptr<FinishedTemplate>>& GameManager::FinishedTemps() {
    return CachedRows<FinishedTemplate>();
}
const std::vector<std::shared_ptr<CharacterGainTemplate>>& GameManager::CharacterGainTemps() {
    return CachedRows<CharacterGainTemplate>();
}

int GameManager::Level() {
    return GamePlayerPrefs::GetInt(kLevelIndex, 1);
}

// With nothing stored the level reads 1, so the first call stores 2.
void GameManager::AddLevel() {
    GamePlayerPrefs::SetInt(kLevelIndex, Level() + 1);
    GamePlayerPrefs::Save();
}

int GameManager::Chapter() {
    return GamePlayerPrefs::GetInt(kChapterIndex, 1);
}

void GameManager::AddChapter() {
    GamePlayerPrefs::SetInt(kChapterIndex, Chapter() + 1);
    GamePlayerPrefs::Save();
}

}  // namespace grove
