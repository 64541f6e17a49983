/*
 * Counts the days on which the game was opened and keeps the level and chapter numbers. The first
 * Inst call creates the manager and runs Login, which prepares a new player's records and timers
 * and then raises the count when the date differs from the stored one. The login count is also
 * held in memory, while level and chapter are read from the store on each call.
 */
#include "game/save/GameManager.h"

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/TimeManager.h"
#include "game/save/Archives.h"
#include "game/save/GamePlayerPrefs.h"
#include "game/services/AnalyseTools.h"

namespace grove {
namespace {

constexpr const char* kLoginTimes = "GA-LoginTimes";
constexpr const char* kLastLoginDate = "GA-LastLoginDate";
constexpr const char* kLevelIndex = "GA-LevelIndex";
constexpr const char* kChapterIndex = "GA-ChapterIndex";

struct GameState {
    std::unique_ptr<GameManager> instance;
    int loginTimes = 0;
};

GameState& State() {
    static GameState state;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // A reset drops the manager too, so the next Inst builds a new one and logs in again.
        engine::Statics::OnReset([] { state = GameState{}; });
    }
    return state;
}

// This week's Sunday at 23:59:59; weeks run Monday to Sunday.
engine::Clock::time_point ThisWeekSunday(const engine::Clock::LocalTime& today) {
    // With Sunday as 0: Monday (1) gives 6, Saturday (6) gives 1, and the outer % 7 turns Sunday's
    // 7 into 0. The day passed on can exceed the month (30 + 6 = 36), so FromLocal has to roll it
    // over.
    int daysToSunday = (7 - today.weekday) % 7;
    return engine::Clock::FromLocal(today.year, today.month, today.day + daysToSunday, 23, 59, 59);
}

}  // namespace

GameManager& GameManager::Inst() {
    GameState& s = State();
    if (!s.instance) {
        // Stored before Init runs, so an Inst call made during Init finds this object instead of
        // creating a second.
        s.instance.reset(new GameManager());
        s.instance->Init();
    }
    return *s.instance;
}

void GameManager::Init() {
    if (isInit) return;
    isInit = true;
    Login();
}

int GameManager::LoginTimes() {
    return State().loginTimes;
}
// Changes the count in memory only; the next Login reads the stored one again.
void GameManager::SetLoginTimes(int value) {
    State().loginTimes = value;
}

std::string GameManager::TodayText() {
    auto today = engine::Clock::ToLocal(engine::Clock::Now());
    // Without padding, as in 2024-3-5. It is only compared for equality, but another format would
    // make the stored date differ and count one extra login.
    return std::to_string(today.year) + "-" + std::to_string(today.month) + "-" + std::to_string(today.day);
}

void GameManager::Login() {
    GameState& s = State();
    s.loginTimes = engine::PlayerPrefs::GetInt(kLoginTimes, 0);
    // A count of zero marks a new player, so this has to come before the count is raised.
    if (s.loginTimes == 0) InitFirstLogin();
    std::string today = TodayText();
    // The same date ends here: several starts in a day count once. With 4 stored and another date,
    // the count becomes 5.
    if (today == GamePlayerPrefs::GetString(kLastLoginDate, "")) return;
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
    // Without a TimeManager the timers are skipped, while the level, chapter and sign-in records
    // are still written.
    TimeManager* timers = TimeManager::Instance();
    if (timers) {
        timers->AddTime("TaskDailies", engine::Clock::FromLocal(today.year, today.month, today.day + 1));
        timers->AddTime("TaskWeekies", ThisWeekSunday(today));
        timers->AddTime(EnumString(ArchivesType::SignIn),
                        engine::Clock::FromLocal(today.year, today.month, today.day));
    }
    GiveStartingEquipment();
}

void GameManager::GiveStartingEquipment() {}

void GameManager::CountOpenTheGame() {}

int GameManager::Level() {
    return GamePlayerPrefs::GetInt(kLevelIndex, 1);
}

void GameManager::AddLevel() {
    // With nothing stored Level() is 1, so the first call stores 2.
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
