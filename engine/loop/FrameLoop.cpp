/*
 * Drives one engine frame: Step advances the clocks, runs fixed steps from an accumulator, then
 * the once-per-frame phases, and ends with drawing, destroys and scene changes. Work given to
 * AtFrameEnd while g_inFrame is set waits in a list that RunFrameEnd empties before the store
 * transaction closes, so its writes join the frame's commit. Other subsystems plug in through
 * hooks, and Step skips those left unset.
 */
#include "engine/loop/FrameLoop.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Coroutines.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {
bool g_focus = true;
int g_lastFixedSteps = 0;
bool g_inFrame = false;
std::vector<std::function<void()>>& FrameEnd() {
    static std::vector<std::function<void()>> fns;
    // The static initialiser runs once, so the reset callback is registered a single time however
    // often the list is fetched.
    static const bool registered = [] {
        Statics::OnReset([] {
            fns.clear();
            g_inFrame = false;
        });
        return true;
    }();
    (void)registered;
    return fns;
}
void RunFrameEnd() {
    if (FrameEnd().empty()) return;
    std::vector<std::function<void()>> due;
    // Takes the list out before running it, so the loop never walks a vector that a callback could
    // change. Step has cleared g_inFrame by now, so AtFrameEnd called from a callback runs its
    // function at once.
    due.swap(FrameEnd());
    for (auto& fn : due) fn();
}
// At most this many fixed steps per frame, so a stall cannot snowball.
constexpr int kMaxFixedSteps = 20;
}  // namespace

FrameLoop::Hooks& FrameLoop::hooks() {
    static Hooks h;
    return h;
}

void FrameLoop::SetFocus(bool focus) {
    static const bool registered = [] {
        Statics::OnReset([] { g_focus = true; });
        return true;
    }();
    (void)registered;
    if (focus == g_focus) return;
    g_focus = focus;
    World::BroadcastFocus(focus);
}

void FrameLoop::AtFrameEnd(std::function<void()> fn) {
    if (!g_inFrame) {
        fn();
        return;
    }
    FrameEnd().push_back(std::move(fn));
}

bool FrameLoop::hasFocus() {
    return g_focus;
}
int FrameLoop::lastFixedSteps() {
    return g_lastFixedSteps;
}

void FrameLoop::Render() {
    if (hooks().render) hooks().render();
}

void FrameLoop::Step(float unscaledDt, bool draw) {
    TimeState& t = Time::state();
    Hooks& h = hooks();
    unscaledDt = std::max(0.0f, unscaledDt);
    t.frameCount++;
    t.unscaledDeltaTime = unscaledDt;
    t.unscaledTime += unscaledDt;
    t.realtime += unscaledDt;
    // Clamps before scaling: with a maximum of 0.1 and a time scale of 0.5, a 0.4 s frame moves
    // game time by 0.05 s, while the unscaled clocks take the full 0.4.
    float scaled = std::min(unscaledDt, Time::maximumDeltaTime) * t.timeScale;
    t.deltaTime = scaled;
    t.time += scaled;

    // The frame's store writes reach the file in one commit before drawing: a kill loses at most
    // the frame not yet shown, and always all of it or none.
    std::optional<PlayerPrefs::Transaction> frameWrites(std::in_place);
    g_inFrame = true;
    if (h.uiStep) h.uiStep();

    g_lastFixedSteps = 0;
    if (t.timeScale > 0) {
        t.fixedAccumulator += scaled;
        const double step = t.fixedDeltaTime;
        // With 0.05 s accumulated and a 0.02 s step, two steps run and 0.01 s waits for the next
        // frame. The small tolerance lets a step run when rounding leaves the sum just short.
        while (t.fixedAccumulator >= step - 1e-7 && g_lastFixedSteps < kMaxFixedSteps) {
            t.fixedAccumulator -= step;
            t.fixedTime += step;
            t.inFixedStep = true;
            World::RunFixedUpdate();
            if (h.physicsStep) h.physicsStep(t.fixedDeltaTime);
            t.inFixedStep = false;
            ++g_lastFixedSteps;
        }
        // Drops the backlog at the cap, so the next frame does not inherit it.
        if (g_lastFixedSteps == kMaxFixedSteps) t.fixedAccumulator = 0;
    }

    World::RunStarts();
    World::RunUpdate();
    World::RunInvokes();
    Coroutines::Step();
    if (h.tweenStep) h.tweenStep();
    World::RunLateUpdate();
    if (h.audioStep) h.audioStep();
    g_inFrame = false;
    RunFrameEnd();
    frameWrites.reset();
    if (draw && h.render) h.render();
    World::RunDestroys();
    SceneManager::ProcessPending();
}

}  // namespace engine
