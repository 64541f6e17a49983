#pragma once
#include <SDL.h>

#include <functional>
#include <string>

namespace engine {

// Runs the frame loop in a window (real clocks, mouse as the finger) or headless (no window, no
// device, virtual time: every frame is 1/60 s of unscaled time, real time and wall clock).
struct RunOptions {
    bool headless = false;
    double seconds = -1;    // unscaled seconds of the run; < 0: no limit
    long long frames = -1;  // < 0: no limit
    double speed = 0;       // headless: at most this many times real time; 0: as fast as possible
    int width = 540;
    int height = 960;
    std::string title = "Grove";
    // Headless: draw frames only when a screenshot is wanted (drawing changes no game state).
    bool renderHeadless = false;
    std::string screenshot;         // PNG written after the last frame
    long long screenshotFrame = 0;  // > 0: the PNG is of this frame (counted from 1) instead

    // The renderer is ready (window or software surface), or gone (null); hand it to the drawing
    // code. `target` is the surface a software renderer draws into when the platform made it
    // (headless), else null.
    std::function<void(SDL_Renderer* renderer, SDL_Surface* target)> onRenderer;
    // Before each frame's step, after input: a bot or a script may feed the pointer here.
    std::function<void()> beforeFrame;
    // Saves the current frame as PNG; false on failure.
    std::function<bool(const std::string& path)> saveScreenshot;
    // Asked after each frame; true ends the run.
    std::function<bool()> shouldQuit;
};

struct RunResult {
    long long frames = 0;
    double runSeconds = 0;   // unscaled seconds
    double wallSeconds = 0;  // real seconds
    bool screenshotSaved = false;
    std::string error;
};

class Platform {
  public:
    static RunResult Run(const RunOptions& options);
    // Ends the run after the current frame (the window's close button does the same).
    static void RequestQuit();
    static bool quitRequested();
};

}  // namespace engine
