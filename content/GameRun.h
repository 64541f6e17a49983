#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Platform.h"

namespace grove::content {

// What the command line decides about a run.
struct GameSetup {
    bool headless = false;
    std::string dataDir;
    std::string assetsDir;
    std::string language;
    long long seed = -1;
    std::string startTime;  // "yyyy-MM-dd HH:mm:ss", headless only
    bool fakeAds = false;
    bool debugKeys = false;
    bool autoplay = false;
    bool humanBot = false;  // the bot plays with a person's limits
};

// Opens the save, sets the clocks, registers the content and loads the start scene.
bool StartGame(const GameSetup& setup, std::string& error);
// Connects the drawing, the input and the bot to the driver's run; SIGTERM and SIGINT end it
// after the current frame.
void WireRun(engine::RunOptions& run);
// The signal that ended the run, or 0.
int StopSignal();
// Tables that failed to load would make the game drop saved trees of unknown kinds, replace
// saved orders and the like: then the store goes read-only and the player is told. StartGame
// runs it.
void GuardAgainstBrokenTables();
// The tables failed to load: the run kept the save untouched and did not play as it should.
bool TablesBroken();
// The one-line summary printed at exit.
nlohmann::ordered_json Summary(const engine::RunResult& result);
void StopGame();

}  // namespace grove::content
