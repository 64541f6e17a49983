/*
 * Carries one run of the game from start to end: StartGame prepares the save, the clock, the
 * engine and the first scene, WireRun hands the frame loop its callbacks, Summary gathers the
 * results and StopGame takes everything down. The renderer, the bot, the stop signal and the
 * broken-tables flag are shared by these steps and live for the whole process. Summary reads the
 * active scene and the stored values, so it has to run before StopGame resets the scenes and
 * closes the store.
 */
#include "content/GameRun.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/SaveTools.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/bot/Bot.h"
#include "game/bot/RunStats.h"
#include "game/config/ConfigManager.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/SaveCheck.h"
#include "game/rules/TaskProgress.h"
#include "game/save/Archives.h"
#include "game/save/LargeNumberController.h"
#include "game/save/MoneyManager.h"
#include "game/services/OrbApplicationKestrelAndroidImp.h"
#include "game/services/OrbUtils.h"
#include "game/ui/SaveNoticePanel.h"

namespace grove::content {
namespace {
// The renderer lives as long as the driver's SDL renderer.
std::unique_ptr<engine::Renderer>& TheRenderer() {
    // Empty until WireRun's onRenderer callback receives an SDL renderer, so users must check it
    // first.
    static std::unique_ptr<engine::Renderer> renderer;
    return renderer;
}
// The bot of --autoplay, when asked for.
std::unique_ptr<Bot>& TheBot() {
    static std::unique_ptr<Bot> bot;
    return bot;
}

// A handler may interrupt the program anywhere, and this is the type it can portably write. Zero
// means that no signal has come.
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) {
    // Only stores the number; the run notices it when shouldQuit is next asked.
    g_stopSignal = signal;
}

// SIGTERM and SIGINT end the run like the window's close button: after the frame, with the
// save closed and the summary printed.
void CatchStopSignals() {
    // Cleared before the handlers go in, so a signal from an earlier run cannot end this one.
    g_stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
    // SDL would turn them into a quit event, which a headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}
// A save chosen for import in the settings window replaces the save before anything reads it.
void ApplyPendingImport(const std::filesystem::path& dataDir) {
    std::filesystem::path pending = dataDir / SaveCheck::kPendingImportFile;
    // With an error code the file calls do not throw; a folder that cannot be read counts as
    // having no import.
    std::error_code ec;
    if (!std::filesystem::exists(pending, ec)) return;
    std::ostringstream out, err;
    if (ImportSave(dataDir, pending, out, err) == 0)
        engine::Log::Info(out.str());
    else
        engine::Log::Warning(err.str());
    // Removed after a failed import as well, or the same bad file would be tried again at every
    // start.
    std::filesystem::remove(pending, ec);
}
bool g_tablesBroken = false;

}  // namespace

void GuardAgainstBrokenTables() {
    std::vector<std::string> empty = ConfigManager::EmptyTables();
    g_tablesBroken = !empty.empty();
    if (!g_tablesBroken) return;
    std::string names;
    // Joins with commas only between names: two tables A and B read "A, B".
    for (const std::string& name : empty) names += (names.empty() ? "" : ", ") + name;
    engine::PlayerPrefs::SetReadOnly(true);
    engine::Log::Error("The game's tables failed to load (" + names +
                       "); the saved game is kept as it is and nothing of this run is saved");
    SaveNoticePanel::SetInstallProblem("These tables of the game could not be loaded: " + names +
                                       ". Please reinstall the game. Your saved game is kept as it is; "
                                       "nothing of this session is saved.");
}

bool StartGame(const GameSetup& setup, std::string& error) {
    CatchStopSignals();
    engine::DataFolder::Set(setup.dataDir);
    // Must come before the store is opened, which would otherwise load the save about to be
    // replaced.
    ApplyPendingImport(setup.dataDir);
    // Only a save held by another running game stops the start. After any other failure the game
    // goes on without saving.
    if (!engine::PlayerPrefs::Open(setup.dataDir)) {
        if (engine::PlayerPrefs::LastOpen().inUse) {
            error = "The saved game in " + setup.dataDir +
                    " is in use by another running Grove; close that one first";
            return false;
        }
        engine::Log::Error("The saved game could not be opened; playing without saving");
    }
    engine::Resources::SetAssetsRoot(setup.assetsDir);
    // A seed of zero or more makes the random numbers repeatable; a negative one, the default,
    // takes the clock. Only the low 32 bits count, so 4294967296 gives the same run as 0.
    auto seed = setup.seed >= 0
                    ? static_cast<uint32_t>(setup.seed)
                    : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);
    if (setup.headless) {
        // An empty start time keeps the present moment; a windowed run ignores the setting
        // altogether.
        engine::Clock::time_point start = engine::Clock::Now();
        if (!setup.startTime.empty() && !engine::Clock::Parse(setup.startTime, start)) {
            error = "--start-time must read \"yyyy-MM-dd HH:mm:ss\" with a year from " +
                    std::to_string(engine::Clock::kFirstYear) + " to " +
                    std::to_string(engine::Clock::kLastYear) + ", got \"" + setup.startTime + "\"";
            return false;
        }
        engine::Clock::Set(start);
    }
    engine::Input::SetDebugKeys(setup.debugKeys);
    if (setup.autoplay) TheBot() = std::make_unique<Bot>(setup.humanBot);
    OrbUtils::SetLanguage(setup.language);
    // Placed after the assets folder is set and before the first scene loads, so the store is
    // already read-only when game code starts to run.
    GuardAgainstBrokenTables();
    OrbApplicationKestrelAndroidImp::SetFakeAds(setup.fakeAds);
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    // Headless runs have no sound device; the silent backend keeps the same timing.
    engine::Audio::Init(!setup.headless);
    engine::Tweens::Install();
    engine::Physics::Install();
    engine::EventSystem::Install();
    RegisterAll();
    engine::SceneManager::LoadScene("Application");
    // Carries out the requested load now, so that the start scene is in place when this returns.
    engine::SceneManager::ProcessPending();
    return true;
}

void WireRun(engine::RunOptions& run) {
    // Without a renderer (headless, no screenshot) the canvas still lays out for the run's size.
    engine::Screen::SetSize(run.width, run.height);
    run.onRenderer = [](SDL_Renderer* sdl, SDL_Surface* target) {
        // The old renderer goes first, since it was built on an SDL renderer that is being
        // replaced. A null `sdl` means there is no new one to draw with.
        TheRenderer().reset();
        if (!sdl) return;
        TheRenderer() = std::make_unique<engine::Renderer>(sdl, target);
        TheRenderer()->Install();
    };
    run.beforeFrame = [] {
        // Unscaled time, so that slowing or pausing the game's time does not hold back the
        // statistics or the bot.
        double now = engine::Time::state().unscaledTime;
        RunStats::Follow(now);
        if (Bot* bot = TheBot().get()) bot->Step(now);
    };
    run.saveScreenshot = [](const std::string& path) {
        // Without a renderer the answer is false and nothing is written.
        return TheRenderer() && TheRenderer()->SaveScreenshot(path);
    };
    run.shouldQuit = [] { return g_stopSignal != 0; };
}

int StopSignal() {
    return g_stopSignal;
}

bool TablesBroken() {
    return g_tablesBroken;
}

nlohmann::ordered_json Summary(const engine::RunResult& result) {
    // The ordered kind keeps the keys in the order they are added here.
    nlohmann::ordered_json s;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    s["scene"] = active ? active->name() : "";
    s["frames"] = result.frames;
    s["game_seconds"] = engine::Time::timeAsDouble();
    s["wall_seconds"] = result.wallSeconds;
    s["level"] = PlayerLevelManager::GetPlayerLevel();
    s["exp"] = Archives::GetArchiveCount(ArchivesType::PlayerExp, 0);
    s["gold"] = LargeNumberController::ToText(
        LargeNumberController::PlayerPrefsGet(EnumString(LargeNumberType::Gold)));
    s["diamonds"] = GamePlayerPrefs::GetInt(MoneyManager::MoneyData(MoneyType::Diamond).Key(), 0);
    s["trees"] = RunStats::Trees();
    s["orders"] = TaskProgress::ReportedProgress(TaskDailiesType::CompleteOrders);
    s["harvested"] = RunStats::Harvested();
    // When a new player's first steps were reached (null: not in this run).
    const RunStats::Milestones& reached = RunStats::Reached();
    auto seconds = [](const std::optional<double>& at) {
        // Rounds to tenths of a second: 12.34 becomes 123.4, then 123, then 12.3.
        return at ? nlohmann::ordered_json(std::round(*at * 10) / 10) : nlohmann::ordered_json();
    };
    s["first_move_s"] = seconds(reached.firstMove);
    s["first_order_s"] = seconds(reached.firstOrder);
    s["level2_s"] = seconds(reached.level2);
    s["first_upgrade_s"] = seconds(reached.firstUpgrade);
    s["gold_spent"] = LargeNumberController::ToText(RunStats::GoldSpent());
    s["purchases"] = RunStats::Purchases();
    s["equipment"] = RunStats::Equipment();
    s["worn"] = RunStats::Worn();
    s["tasks_claimed"] = RunStats::TasksClaimed();
    s["signin_days"] = RunStats::SignInDays();
    return s;
}

void StopGame() {
    // Closing the game counts as losing focus: the game scene stores the time it went away, and
    // the next start turns the absence into trees.
    engine::FrameLoop::SetFocus(false);
    TheBot().reset();
    // The scenes go while the renderer and the store still exist, so objects being torn down can
    // still reach them.
    engine::SceneManager::Reset();
    TheRenderer().reset();
    // Closed only after the focus loss and the scene reset, so that what those write still gets
    // into the save.
    engine::PlayerPrefs::Close();
    engine::Audio::Shutdown();
    // Comes last, as the renderer and the audio were built on SDL.
    SDL_Quit();
}

}  // namespace grove::content
