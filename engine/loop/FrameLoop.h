#pragma once
#include <functional>

namespace engine {

// One frame of the engine, in the fixed order: focus/input (the driver, before Step), interface
// pointer events, fixed steps (FixedUpdate, then physics), Start, Update, invokes, coroutines,
// tweens, LateUpdate, render, deferred destroys, scene changes. The store writes from interface
// events to LateUpdate are committed together before the render.
class FrameLoop {
  public:
    struct Hooks {
        // Pointer events of the interface, after input and before the fixed steps.
        std::function<void()> uiStep;
        std::function<void(float fixedDt)> physicsStep;
        std::function<void()> tweenStep;
        std::function<void()> audioStep;
        std::function<void()> render;
    };
    static Hooks& hooks();

    // Advances the clocks by one frame of `unscaledDt` seconds and runs every phase; without
    // `draw` the render phase is left out (drawing changes no game state).
    static void Step(float unscaledDt, bool draw = true);
    // Runs `fn` when the frame under way ends, with its store writes (at once outside a frame):
    // for work that a frame should do once however often it was asked for.
    static void AtFrameEnd(std::function<void()> fn);
    // Draws the current state once more, outside a frame (a screenshot after the last one).
    static void Render();
    // Focus changes reach every live behaviour's OnApplicationFocus.
    static void SetFocus(bool hasFocus);
    static bool hasFocus();
    // How many fixed steps the last frame ran.
    static int lastFixedSteps();
};

}  // namespace engine
