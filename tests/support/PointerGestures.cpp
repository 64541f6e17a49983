/*
 * Plays pointer gestures by giving each event a frame of its own, so a tap takes two frames and a
 * drag takes its steps plus two.
 */
#include "PointerGestures.h"

#include <chrono>
#include <functional>

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace grove::testing {
namespace {
void Frame(const std::function<void()>& feed) {
    engine::Input::BeginFrame();
    feed();
    engine::Clock::Advance(std::chrono::duration<double>(1.0 / 60.0));
    engine::FrameLoop::Step(1.0f / 60.0f);
}
}  // namespace

void PointerDown(glm::vec2 p) {
    Frame([&] { engine::Input::PointerDown(p); });
}
void PointerMoveTo(glm::vec2 p) {
    Frame([&] { engine::Input::PointerMove(p); });
}
void PointerUp(glm::vec2 p) {
    Frame([&] { engine::Input::PointerUp(p); });
}
void PointerTap(glm::vec2 p) {
    PointerDown(p);
    PointerUp(p);
}

void PointerDrag(glm::vec2 from, glm::vec2 to, int steps) {
    PointerDown(from);
    // Starts at 1 because the press already covers the start: from x 0 to 100 in 4 steps visits
    // 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i) PointerMoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    PointerUp(to);
}

glm::vec2 ScreenCentre(const engine::RectTransform& rect) {
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre.
    auto c = rect.GetWorldCorners();
    return engine::RectTransformUtility::WorldToScreenPoint((c[0] + c[2]) * 0.5f);
}

}  // namespace grove::testing
