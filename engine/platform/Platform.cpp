/*
 * Runs the game until a limit, a quit request or a callback ends it, in a window on the real clock
 * or headless in virtual time. Both loops start an input frame, take input, step FrameLoop, count
 * the frame, write a screenshot if it is due, then wait. The window loop lets a FramePacer decide
 * whether to draw and how long to sleep; the headless loop moves the clock by a fixed step and
 * waits only when a speed is given. The event pump and the public quit calls reach both loops
 * through g_quit, which is tested between frames.
 */
#include "engine/platform/Platform.h"

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/FramePacer.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

bool g_quit = false;
constexpr float kHeadlessFrame = 1.0f / 60.0f;

const char* KeyName(SDL_Keycode key) {
    // The buffer is shared by all calls, so a returned letter holds only until the next letter
    // key.
    static char buf[2];
    if (key >= SDLK_a && key <= SDLK_z) {
        // SDL's codes for a to z are their ASCII values, so the cast gives the letter itself.
        buf[0] = static_cast<char>(key);
        buf[1] = 0;
        return buf;
    }
    if (key == SDLK_SPACE) return "space";
    if (key == SDLK_ESCAPE) return "escape";
    return nullptr;
}

// What the window's events of one frame tell the pacing.
struct WindowState {
    bool touched = false;  // a pointer or key event
    // Carried from frame to frame, because events report only changes; touched is cleared before
    // each pump.
    bool visible = true;   // neither minimised nor hidden
};

// Window events of one frame: pointer, keys, focus, visibility, close.
void PumpEvents(WindowState& w) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                g_quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                w.touched = true;
                // Other buttons keep the frame rate up but do not reach Input.
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                w.touched = true;
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                w.touched = true;
                Input::PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_KEYDOWN:
                w.touched = true;
                // Auto-repeat counts as a touch, yet Input hears of a held key once.
                if (!e.key.repeat)
                    if (const char* name = KeyName(e.key.keysym.sym)) Input::KeyDown(name);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        FrameLoop::SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        FrameLoop::SetFocus(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        w.visible = false;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        w.visible = true;
                        // Coming back counts as a touch, so a focused window resumes at the full
                        // rate and not the calm one.
                        w.touched = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

bool Done(const RunOptions& o, const RunResult& r) {
    // Tested before the first frame too, so a limit of 0 frames runs none. The callback comes last
    // and is not asked once another condition has ended the run.
    if (g_quit) return true;
    if (o.frames >= 0 && r.frames >= o.frames) return true;
    // The 1e-9 slack accepts a sum of frame times that rounding leaves just under the limit.
    if (o.seconds >= 0 && r.runSeconds >= o.seconds - 1e-9) return true;
    return o.shouldQuit && o.shouldQuit();
}

void Screenshot(const RunOptions& o, RunResult& r) {
    // Without a path or a writer nothing happens and screenshotSaved stays false.
    if (o.screenshot.empty() || !o.saveScreenshot) return;
    r.screenshotSaved = o.saveScreenshot(o.screenshot);
    if (!r.screenshotSaved) Log::Error("Screenshot: could not write " + o.screenshot);
}

// Whether the frame about to run (counted from 1) is the one whose picture is written: the one
// named, else the last one where the run's length says so in advance.
bool IsScreenshotFrame(const RunOptions& o, const RunResult& r, float frameSeconds) {
    // r.frames counts finished frames: with a limit of 10 and 9 finished, this is frame 10, the
    // last.
    long long frame = r.frames + 1;
    if (o.screenshotFrame > 0) return frame == o.screenshotFrame;
    if (o.frames >= 0 && frame >= o.frames) return true;
    // For 1 s at 1/60 s a frame, 59 finished frames plus this one reach the limit, so frame 60 is
    // drawn.
    return o.seconds >= 0 && r.runSeconds + frameSeconds >= o.seconds - 1e-9;
}

RunResult RunHeadless(const RunOptions& o) {
    RunResult r;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool wantShot = !o.screenshot.empty();
    if (o.renderHeadless || wantShot) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
        // The renderer draws into the surface's pixels, so the surface has to outlive it.
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        // A failure is logged and the game still runs its frames.
        if (!renderer)
            Log::Error(std::string("Headless renderer failed: ") + SDL_GetError());
        else if (o.onRenderer)
            o.onRenderer(renderer, surface);
    }
    bool shotTaken = false;
    bool lastDrawn = false;
    auto wallStart = std::chrono::steady_clock::now();
    while (!Done(o, r)) {
        Input::BeginFrame();
        if (o.beforeFrame) o.beforeFrame();
        // The clock moves by the same amount that Step is given, so both agree on the time within
        // the frame.
        Clock::Advance(std::chrono::duration<double>(kHeadlessFrame));
        // Only the frame that is written is drawn: drawing changes no game state.
        bool shotFrame = wantShot && !shotTaken && IsScreenshotFrame(o, r, kHeadlessFrame);
        lastDrawn = o.renderHeadless || shotFrame;
        FrameLoop::Step(kHeadlessFrame, lastDrawn);
        ++r.frames;
        r.runSeconds += kHeadlessFrame;
        // A frame chosen by the run's length is written only if the run really ends here; a named
        // frame is written at once.
        if (shotFrame && (o.screenshotFrame > 0 || Done(o, r))) {
            Screenshot(o, r);
            shotTaken = true;
        }
        if (o.speed > 0) {
            // Due times count from the start of the run, so one slow frame is caught up and delays
            // do not add up. At speed 2, frame 60 (1 s of game time) is due 0.5 s after the start.
            auto due = wallStart + std::chrono::duration<double>(r.runSeconds / o.speed);
            std::this_thread::sleep_until(due);
        }
    }
    // A run ended by a condition nobody could foresee (a scene, a quit request) is drawn as it
    // stands; so is a named frame the run never reached.
    if (wantShot && !shotTaken) {
        if (o.screenshotFrame > 0)
            Log::Warning("Screenshot: the run ended after " + std::to_string(r.frames) +
                         " frames, before frame " + std::to_string(o.screenshotFrame) +
                         "; the last frame is written");
        // Drawn now only if the last step did not draw, which includes a run of no frames.
        if (!lastDrawn) FrameLoop::Render();
        Screenshot(o, r);
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Null goes out while the renderer still exists, so the drawing code can let go of it first.
    // It is sent only if a renderer was made.
    if (o.onRenderer && renderer) o.onRenderer(nullptr, nullptr);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    return r;
}

// Something on screen moves fast: a particle system runs, or the camera travels.
bool FastMotion(glm::vec3& lastCamera) {
    // Returns before lastCamera is updated, so the first frame without particles compares with the
    // camera's place before they began.
    if (ParticleSystem::AnyAlive()) return true;
    Camera* camera = Camera::main();
    if (!camera) return false;
    glm::vec3 p = camera->transform()->position();
    // The threshold is distance per frame, not per second. The first comparison is with the
    // origin.
    bool moved = glm::distance(p, lastCamera) > 1e-3f;
    lastCamera = p;
    return moved;
}

RunResult RunWindow(const RunOptions& o) {
    RunResult r;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        r.error = std::string("SDL video: ") + SDL_GetError();
        return r;
    }
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          o.width, o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        r.error = std::string("SDL window: ") + SDL_GetError();
        return r;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software drawing where no accelerated renderer can be made.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        r.error = std::string("SDL renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return r;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::Info(std::string("Window renderer: ") + (info.name ? info.name : "?") +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync: capped by sleeping"));
    if (o.onRenderer) o.onRenderer(renderer, nullptr);
    using clock = std::chrono::steady_clock;
    auto wallStart = clock::now();
    auto last = wallStart;
    auto seconds = [&](clock::time_point t) { return std::chrono::duration<double>(t - wallStart).count(); };
    FramePacer pacer;
    WindowState state;
    glm::vec3 lastCamera(0.0f);
    bool screenshotTaken = false;
    while (!Done(o, r)) {
        auto now = clock::now();
        // Measured from frame start to frame start, so it includes the previous frame's sleep. The
        // first one is close to zero.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        Input::BeginFrame();
        state.touched = false;
        // Pumped before the mode is chosen, so a change of focus or visibility counts in this same
        // frame.
        PumpEvents(state);
        // A button held still sends no events, so it is asked for separately to keep the full
        // rate.
        if (state.touched || Input::GetMouseButton()) pacer.Touched(seconds(now));
        // Repeated each frame so that a changed target takes effect; zero or less leaves the rate
        // as it was.
        pacer.SetActiveHz(Time::targetFrameRate());
        FramePacer::Mode mode =
            pacer.Next(seconds(now), FrameLoop::hasFocus(), state.visible, FastMotion(lastCamera));
        bool draw = FramePacer::Draws(mode);
        if (o.beforeFrame) o.beforeFrame();
        // The game steps even when the frame is not drawn.
        FrameLoop::Step(dt, draw);
        ++r.frames;
        r.runSeconds += dt;
        if (draw) {
            // The pixels are read before present: afterwards the back buffer is undefined.
            bool shot = o.screenshotFrame > 0 ? r.frames >= o.screenshotFrame : Done(o, r);
            // A named frame that fell while the window was hidden is replaced by the first drawn
            // frame after it. The flag keeps later frames from writing again.
            if (shot && !screenshotTaken) {
                Screenshot(o, r);
                screenshotTaken = true;
            }
            SDL_RenderPresent(renderer);
        }
        // Vsync may not block (or not be offered): the pacing sleeps out the rest of the frame.
        // While hidden the wait ends early at the next event, so a restore is drawn at once.
        auto due = now + std::chrono::duration_cast<clock::duration>(
                             std::chrono::duration<double>(pacer.Interval(mode)));
        // In calm mode at 8 Hz the next frame is due 125 ms after this one began; if the work took
        // 5 ms, about 120 ms remain.
        if (mode == FramePacer::Mode::Hidden) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - clock::now()).count();
            // With a null event SDL leaves the event in the queue, so the next PumpEvents still
            // handles it.
            if (left > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(left));
        } else if (clock::now() < due) {
            std::this_thread::sleep_until(due);
        }
    }
    // Reached when the last frame was not drawn, a named frame was not reached, or the end came
    // only at the loop's own test. The picture is drawn afresh but not presented.
    if (!screenshotTaken) {
        FrameLoop::Render();
        Screenshot(o, r);
    }
    r.wallSeconds = std::chrono::duration<double>(clock::now() - wallStart).count();
    if (o.onRenderer) o.onRenderer(nullptr, nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return r;
}

}  // namespace

RunResult Platform::Run(const RunOptions& options) {
    // Clears a request left from an earlier run, so a quit asked for before Run has no effect.
    g_quit = false;
    return options.headless ? RunHeadless(options) : RunWindow(options);
}

void Platform::RequestQuit() {
    g_quit = true;
}
bool Platform::quitRequested() {
    // Stays true after a run ended by a request, until the next Run clears it.
    return g_quit;
}

}  // namespace engine
