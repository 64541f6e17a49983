// Grove: command line, then the window or the headless driver.
#include <SDL.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "content/GameRun.h"
#include "content/SaveTools.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"

namespace {

// CLI11 writes into these fields through the references given in main, so one Options object must
// outlive the parse. For seconds and frames -1 means "not given", and their range checks start at
// 0, so it can't be typed. The seed has no such check: typing -1 is the same as leaving it out.
struct Options {
    bool headless = false;
    double seconds = -1;
    long long frames = -1;
    double speed = 0;
    std::string startTime;
    std::string dataDir;
    std::string screenshot;
    // 0 stands for the last frame. The option takes positive numbers alone, so a typed value can't
    // collide with it.
    long long screenshotFrame = 0;
    long long seed = -1;
    std::string language;
    std::string autoplay;  // empty, "perfect" or "human"
    bool fakeAds = false;
    bool debugKeys = false;
    std::string logFile;
    int width = 540;
    int height = 960;
    std::string untilScene;
    double summaryEvery = 0;
    std::string exportSave;
    std::string importSave;
    bool listBackups = false;
    long long restoreBackup = 0;
};

// A number from `min` to `max` (both finite); "nan", "inf" and the like are no run length.
CLI::Validator FiniteRange(double min, double max, const std::string& what) {
    // The lambda copies min, max and what, because the validator runs during the parse, long after
    // this function has returned. An empty result accepts the text; any other string is the
    // message shown to the user.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            char* end = nullptr;
            double value = std::strtod(text.c_str(), &end);
            // The empty text needs its own test: strtod leaves end at its start, where the
            // terminator already stands, and it would pass as 0. "12x" stops at the x and is
            // refused. "nan" would slip through both range comparisons, since each is false for
            // it, so isfinite has to catch it.
            if (text.empty() || *end != '\0' || !std::isfinite(value) || value < min || value > max)
                return "must be " + what + ", got \"" + text + "\"";
            return {};
        },
        what);
}

std::string AssetsDir() {
    // The quoted name is the environment variable, read at run time; the bare one below is a macro
    // fixed at build time. A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("GROVE_ASSETS_DIR"); env && *env) return env;
    return GROVE_ASSETS_DIR;
}

}  // namespace

// Exit codes: 0 for a good run, 1 for a run that ended with an error, 2 when the game can't start,
// 128 plus the number for a stop by signal. The save jobs and the command line parser return codes
// of their own.
int main(int argc, char** argv) {
    Options o;
    CLI::App cli{"Grove: walk over a growing map, shake ripe trees, fill orders."};
    cli.add_flag("--headless", o.headless, "No window and no sound, on virtual time");
    // The pointer is kept so that --frames can exclude this option: a run has one length at most.
    // 366 x 86400 gives the 31622400 of the message.
    auto* secondsOpt =
        cli.add_option("--seconds", o.seconds, "End after this many seconds of the run's own time")
            ->check(FiniteRange(0, 366.0 * 86400, "a number of seconds from 0 to 31622400 (a year)"));
    cli.add_option("--frames", o.frames, "End after this many frames")
        ->excludes(secondsOpt)
        ->check(FiniteRange(0, 1e10, "a whole number of frames from 0 to 10000000000"));
    cli.add_option("--speed", o.speed,
                   "Headless: run at most this many times real time (default: as fast as possible)")
        ->check(FiniteRange(1e-3, 1e6,
                            "a factor of real time from 0.001 to 1000000 (leave it out to run as fast as "
                            "possible)"));
    cli.add_option("--start-time", o.startTime,
                   "Headless: wall clock at start, \"yyyy-MM-dd HH:mm:ss\" (default: now)");
    cli.add_option("--data-dir", o.dataDir, "Folder of the saved game (default: $XDG_DATA_HOME/grove)");
    auto* screenshotOpt = cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
    cli.add_option("--screenshot-frame", o.screenshotFrame,
                   "With --screenshot: the PNG is of this frame (counted from 1) instead of the last")
        ->check(CLI::PositiveNumber)
        ->needs(screenshotOpt);
    cli.add_option("--seed", o.seed, "Seed of the random source");
    cli.add_option("--language", o.language,
                   "Language of the texts: english or chinese (default: from the locale)")
        ->check(CLI::IsMember({"english", "chinese"}));
    // The value is optional, so a bare --autoplay leaves the string empty, which is why "" is
    // among the members. The string can't tell a bare option from a missing one; the count read
    // further down does.
    auto* autoplayOpt = cli.add_option("--autoplay", o.autoplay,
                                       "A bot plays through the real pointer path; --autoplay=human "
                                       "gives it a person's reaction time, aim and rests")
                            ->expected(0, 1)
                            ->check(CLI::IsMember({"", "perfect", "human"}));
    cli.add_flag("--fake-ads", o.fakeAds, "Rewarded videos are available and grant their reward at once");
    cli.add_flag("--debug-keys", o.debugKeys, "Keyboard debugging hooks (some hand out rewards)");
    cli.add_option("--log", o.logFile, "Append the log to this file");
    cli.add_option("--until-scene", o.untilScene,
                   "End at the first frame in which this scene is active (benchmarks)");
    cli.add_option("--summary-every", o.summaryEvery,
                   "Also print the summary line every this many seconds of the run's own time")
        ->check(FiniteRange(1e-3, 366.0 * 86400, "a number of seconds from 0.001 to 31622400"));
    auto* exportOpt = cli.add_option("--export-save", o.exportSave,
                                     "Write the whole save as one JSON document to FILE, then exit");
    auto* importOpt = cli.add_option("--import-save", o.importSave,
                                     "Replace the save by a document that --export-save wrote, then exit")
                          ->excludes(exportOpt);
    auto* listOpt = cli.add_flag("--list-backups", o.listBackups,
                                 "List the backups kept beside the save, numbered, then exit")
                        ->excludes(exportOpt)
                        ->excludes(importOpt);
    cli.add_option("--restore-backup", o.restoreBackup, "Restore backup N of --list-backups, then exit")
        ->excludes(exportOpt)
        ->excludes(importOpt)
        ->excludes(listOpt);
    cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 8192));
    // On --help or a bad argument this macro prints the text and returns from main, so nothing
    // below runs with half-read options.
    CLI11_PARSE(cli, argc, argv);

    // A log file that can't be opened costs a warning, not the run.
    if (!o.logFile.empty() && !engine::Log::OpenFile(o.logFile))
        std::fprintf(stderr, "Cannot open the log file %s\n", o.logFile.c_str());

    // The jobs on the save do their work and end without starting the game.
    const std::filesystem::path saveDir =
        o.dataDir.empty() ? engine::DataFolder::Default() : std::filesystem::path(o.dataDir);
    // The four jobs exclude one another on the command line, so at most one of these branches
    // applies and their order doesn't matter.
    if (!o.exportSave.empty()) return grove::content::ExportSave(saveDir, o.exportSave, std::cout, std::cerr);
    if (!o.importSave.empty()) return grove::content::ImportSave(saveDir, o.importSave, std::cout, std::cerr);
    if (o.listBackups) return grove::content::ListBackups(saveDir, std::cout, std::cerr);
    // Asks whether the option was given, not whether the number is nonzero, so a typed 0 reaches
    // RestoreBackup and doesn't start the game by surprise.
    if (cli.count("--restore-backup"))
        return grove::content::RestoreBackup(saveDir, o.restoreBackup, std::cout, std::cerr);

    grove::content::GameSetup setup;
    setup.headless = o.headless;
    setup.dataDir = o.dataDir.empty() ? engine::DataFolder::Default().string() : o.dataDir;
    setup.assetsDir = AssetsDir();
    setup.language = o.language;
    setup.seed = o.seed;
    setup.startTime = o.startTime;
    setup.fakeAds = o.fakeAds;
    setup.debugKeys = o.debugKeys;
    setup.autoplay = autoplayOpt->count() > 0;
    // False for both "perfect" and a bare --autoplay, which therefore play alike.
    setup.humanBot = o.autoplay == "human";
    std::string error;
    if (!grove::content::StartGame(setup, error)) {
        engine::Log::Error(error);
        return 2;
    }

    engine::RunOptions run;
    run.headless = o.headless;
    run.seconds = o.seconds;
    run.frames = o.frames;
    run.speed = o.speed;
    run.width = o.width;
    run.height = o.height;
    run.screenshot = o.screenshot;
    run.screenshotFrame = o.screenshotFrame;
    // Comes before the two wrappers below, which keep whatever hooks are in run at that point and
    // call them first. Wiring after them could replace the wrappers.
    grove::content::WireRun(run);
    if (o.summaryEvery > 0) {
        // The captures are evaluated before the assignment, so inner holds the earlier hook and
        // the lambda doesn't call itself. It is mutable because next moves on from call to call.
        run.beforeFrame = [inner = run.beforeFrame, every = o.summaryEvery, next = o.summaryEvery,
                           started = std::chrono::steady_clock::now()]() mutable {
            if (inner) inner();
            double now = engine::Time::state().unscaledTime;
            if (now < next) return;
            // Moves next to the first multiple of the interval after now, so a long frame prints
            // one line and not one for each interval missed. With every = 10, next = 10 and now =
            // 34, floor(24 / 10 + 1) = 3 and next becomes 40. With now exactly 10 it becomes 20.
            next += every * std::floor((now - next) / every + 1);
            engine::RunResult sofar;
            sofar.frames = engine::Time::frameCount();
            sofar.runSeconds = now;
            sofar.wallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("%s\n", grove::content::Summary(sofar).dump().c_str());
            // Output into a pipe or file is buffered in blocks; without the flush a reader would
            // get these lines late.
            std::fflush(stdout);
        };
    }
    if (!o.untilScene.empty()) {
        run.shouldQuit = [name = o.untilScene, stop = run.shouldQuit] {
            engine::Scene* active = engine::SceneManager::GetActiveScene();
            // The earlier condition is asked first and still ends the run by itself. There may be
            // no active scene, hence the null test before the name is compared.
            return (stop && stop()) || (active && active->name() == name);
        };
    }
    engine::RunResult result = engine::Platform::Run(run);
    if (!result.error.empty()) engine::Log::Error(result.error);

    nlohmann::ordered_json summary = grove::content::Summary(result);
    std::printf("%s\n", summary.dump().c_str());
    // The summary line is out before the game is shut down.
    std::fflush(stdout);
    grove::content::StopGame();
    // The shell's convention for a process ended by a signal: 15 gives 143. It takes precedence
    // over the error codes below.
    if (int signal = grove::content::StopSignal()) return 128 + signal;
    // A missing picture is a failure only if one was asked for.
    bool screenshotFailed = !o.screenshot.empty() && !result.screenshotSaved;
    return result.error.empty() && !screenshotFailed && !grove::content::TablesBroken() ? 0 : 1;
}
