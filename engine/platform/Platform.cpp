#include "engine/platform/Platform.h"

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"

namespace engine {
namespace {

bool g_quit = false;
constexpr float kHeadlessFrame = 1.0f / 60.0f;

const char* KeyName(SDL_Keycode key) {
    static char buf[2];
    if (key >= SDLK_a && key <= SDLK_z) {
        buf[0] = static_cast<char>(key);
        buf[1] = 0;
        return buf;
    }
    if (key == SDLK_SPACE) return "space";
    if (key == SDLK_ESCAPE) return "escape";
    return nullptr;
}

// Window events of one frame: pointer, keys, focus, size, close.
void PumpEvents(SDL_Renderer* renderer) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                g_quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                Input::PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat)
                    if (const char* name = KeyName(e.key.keysym.sym)) Input::KeyDown(name);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FrameLoop::SetFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) FrameLoop::SetFocus(true);
                break;
            default:
                break;
        }
    }
    (void)renderer;
}

bool Done(const RunOptions& o, const RunResult& r) {
    if (g_quit) return true;
    if (o.frames >= 0 && r.frames >= o.frames) return true;
    if (o.seconds >= 0 && r.runSeconds >= o.seconds - 1e-9) return true;
    return o.shouldQuit && o.shouldQuit();
}

void Screenshot(const RunOptions& o, RunResult& r) {
    if (o.screenshot.empty() || !o.saveScreenshot) return;
    r.screenshotSaved = o.saveScreenshot(o.screenshot);
    if (!r.screenshotSaved) Log::Error("Screenshot: could not write " + o.screenshot);
}

RunResult RunHeadless(const RunOptions& o) {
    RunResult r;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool draw = o.renderHeadless || !o.screenshot.empty();
    if (draw) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer)
            Log::Error(std::string("Headless renderer failed: ") + SDL_GetError());
        else if (o.onRenderer)
            o.onRenderer(renderer);
    }
    auto wallStart = std::chrono::steady_clock::now();
    while (!Done(o, r)) {
        Input::BeginFrame();
        if (o.beforeFrame) o.beforeFrame();
        Clock::Advance(std::chrono::duration<double>(kHeadlessFrame));
        FrameLoop::Step(kHeadlessFrame);
        ++r.frames;
        r.runSeconds += kHeadlessFrame;
        if (o.speed > 0) {
            auto due = wallStart + std::chrono::duration<double>(r.runSeconds / o.speed);
            std::this_thread::sleep_until(due);
        }
    }
    Screenshot(o, r);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (o.onRenderer && renderer) o.onRenderer(nullptr);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    return r;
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
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        r.error = std::string("SDL renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return r;
    }
    if (o.onRenderer) o.onRenderer(renderer);
    auto wallStart = std::chrono::steady_clock::now();
    auto last = wallStart;
    bool screenshotTaken = false;
    while (!Done(o, r)) {
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        Input::BeginFrame();
        PumpEvents(renderer);
        if (o.beforeFrame) o.beforeFrame();
        FrameLoop::Step(dt);
        ++r.frames;
        r.runSeconds += dt;
        // The pixels are read before present: afterwards the back buffer is undefined.
        if (Done(o, r) && !screenshotTaken) {
            Screenshot(o, r);
            screenshotTaken = true;
        }
        SDL_RenderPresent(renderer);
        // Without vsync (software renderer) keep near the target frame rate.
        int fps = Time::targetFrameRate();
        if (fps > 0) {
            auto frameEnd = now + std::chrono::duration<double>(1.0 / fps);
            if (std::chrono::steady_clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
        }
    }
    if (!screenshotTaken) Screenshot(o, r);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (o.onRenderer) o.onRenderer(nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return r;
}

}  // namespace

RunResult Platform::Run(const RunOptions& options) {
    g_quit = false;
    return options.headless ? RunHeadless(options) : RunWindow(options);
}

void Platform::RequestQuit() {
    g_quit = true;
}
bool Platform::quitRequested() {
    return g_quit;
}

}  // namespace engine
