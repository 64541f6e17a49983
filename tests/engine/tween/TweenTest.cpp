/*
 * Exercises tweens by starting them and stepping the engine a fixed number of frames, 60 to the
 * second, so every expected value follows from a frame count. A tween reads its start value,
 * writes an eased value in each step and calls back at its end. It can be found again through its
 * id, its target or the object that owns the target. The tests cover that life from delay and
 * loops to killing, completing, a destroyed target and callbacks that themselves change the set of
 * running tweens. Shakes run as a parameterised suite on the same fixture.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using grove::testing::EngineFixture;
using namespace engine;

class TweenTest : public EngineFixture {
  protected:
    // The base fixture sets up first; the tweens are installed and the target is made on top of
    // it.
    void SetUp() override {
        EngineFixture::SetUp();
        Tweens::Install();
        go = GameObject::Create("target");
        t = go->transform();
    }
    // Both pointers lead to the same object, so neither may be used once a test has destroyed it.
    GameObject* go = nullptr;
    Transform* t = nullptr;
};

TEST_F(TweenTest, MoveReachesTheEndAndCompletesOnceInTheStep) {
    int completed = 0;
    Tweens::Move(t, {4, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_EQ(t->position().x, 0) << "nothing moves before the tween step";
    // 15 frames are 0.25 s, half of the tween, so x is 2 of 4. The next 20 frames run past the end
    // at frame 30, where the value must be exactly the target and the callback must not repeat.
    StepFrames(15);
    EXPECT_NEAR(t->position().x, 2.0f, 1e-3f);
    EXPECT_EQ(completed, 0);
    StepFrames(20);
    EXPECT_EQ(t->position(), glm::vec3(4, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndCompleteJumpsToTheEnd) {
    int completed = 0;
    Tweens::Move(t, {4, 0, 0}, 1).SetEase(Ease::Linear).SetId("panel").OnComplete([&] { ++completed; });
    StepFrames(30);
    float mid = t->position().x;
    // Kill returns how many tweens it stopped. Without the second argument they stay where they
    // are and OnComplete is not called.
    EXPECT_EQ(Tweens::Kill("panel"), 1);
    StepFrames(60);
    EXPECT_EQ(t->position().x, mid) << "a killed tween must leave the value where it was";
    EXPECT_EQ(completed, 0);

    Tweens::Scale(t, 3.0f, 1).SetId("panel").OnComplete([&] { ++completed; });
    StepFrames(10);
    // With true the tween first jumps to its end value and completes, so the count rises to 1 here
    // although only 10 of 60 frames have passed.
    EXPECT_EQ(Tweens::Kill("panel", true), 1);
    EXPECT_EQ(t->localScale(), glm::vec3(3));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweens::IsTweening("panel"));
}

TEST_F(TweenTest, CompletingATweenStillInItsDelayReadsItsStartFirst) {
    t->SetLocalScale(glm::vec3(2));
    // No frame is stepped in this test, so the tween has not yet read its start. Complete has to
    // do that before adding the offset: 2 + 1 = 3.
    Tweens::Scale(t, 1.0f, 0.5f).SetRelative().SetDelay(5).SetId(7);
    Tweens::Complete(7);
    EXPECT_EQ(t->localScale(), glm::vec3(3)) << "relative end = start + offset";
}

TEST_F(TweenTest, NewTransitionOnTheSameOwnerStopsTheRunningOneWithoutItsCallback) {
    GameObject* group = GameObject::Create("group");
    float alpha = 0;
    std::vector<std::string> done;
    // Stops whatever runs under the owner before starting the next fade, the usual pattern for a
    // panel that can be opened and closed quickly.
    auto fade = [&](float to, const char* name) {
        Tweens::Kill(group);
        Tweens::Fade([&] { return alpha; }, [&](float a) { alpha = a; }, to, 0.3f)
            .SetId(group)
            .OnComplete([&done, name] { done.push_back(name); });
    };
    fade(1, "in");
    // 6 frames are 0.1 s of the 0.3 s fade, so the second fade surely interrupts the first.
    StepFrames(6);
    ASSERT_GT(alpha, 0);
    ASSERT_LT(alpha, 1);
    fade(0, "out");
    StepFrames(30);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(done, std::vector<std::string>{"out"});
}

TEST_F(TweenTest, ObjectTagStopsTweensOnTheObjectsComponents) {
    Tweens::Move(t, {1, 0, 0}, 1);
    Tweens::Scale(t, 2.0f, 1);
    Tweens::Move(GameObject::Create("other")->transform(), {1, 0, 0}, 1);
    EXPECT_EQ(Tweens::Kill(go), 2) << "killing the object stops the tweens on its transform";
    // The two tweens of this transform went with the object, so nothing is left under the
    // transform itself. The one that remains belongs to the other object.
    EXPECT_EQ(Tweens::Kill(t), 0);
    EXPECT_EQ(Tweens::Count(), 1);
}

TEST_F(TweenTest, OnlyUnscaledTweensMoveWhileTimeScaleIsZero) {
    GameObject* other = GameObject::Create("other");
    Tweens::MoveX(t, 1, 0.2f).SetEase(Ease::Linear);
    Tweens::MoveX(other->transform(), 1, 0.2f).SetEase(Ease::Linear).SetUpdate(true);
    int delayedScaled = 0, delayedUnscaled = 0;
    Tweens::DelayedCall(0.1f, [&] { ++delayedScaled; });
    Tweens::DelayedCall(0.1f, [&] { ++delayedUnscaled; }).SetUpdate(true);
    // The tweens are already started when time stops. 30 frames are 0.5 s, longer than all four
    // durations, so whatever has not finished by then was held by the time scale.
    Time::SetTimeScale(0);
    StepFrames(30);
    EXPECT_EQ(t->position().x, 0);
    EXPECT_EQ(other->transform()->position().x, 1);
    EXPECT_EQ(delayedScaled, 0);
    EXPECT_EQ(delayedUnscaled, 1);
    // The held tween and call must now run to their end, which shows they were paused and not
    // dropped.
    Time::SetTimeScale(1);
    StepFrames(30);
    EXPECT_EQ(t->position().x, 1);
    EXPECT_EQ(delayedScaled, 1);
}

// The delay is 15 frames, and the object is moved to 5 after 6 of them. 15 frames after the delay
// the tween is halfway, at 5 + (10 - 5) / 2 = 7.5. The tolerance of 0.2 allows for one frame more
// or less, which is worth 0.17.
TEST_F(TweenTest, DelayReadsTheStartValueWhenTheDelayEnds) {
    Tweens::MoveX(t, 10, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    StepFrames(6);
    t->SetPosition({5, 0, 0});
    StepFrames(9);
    EXPECT_EQ(t->position().x, 5) << "still waiting";
    StepFrames(15);
    EXPECT_NEAR(t->position().x, 7.5f, 0.2f) << "halfway from where it stood when the delay ended";
    StepFrames(20);
    EXPECT_EQ(t->position().x, 10);
}

TEST_F(TweenTest, YoyoLoopsRunEverySecondLoopBackwards) {
    float v = 0;
    int completed = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    // One loop is 30 frames. Frame 15 is halfway up, frame 30 the top, frame 45 halfway down and
    // frame 60 the end. OnComplete belongs to the whole run and not to each loop.
    StepFrames(15);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    StepFrames(15);
    EXPECT_NEAR(v, 1.0f, 1e-3f);
    StepFrames(15);
    EXPECT_NEAR(v, 0.5f, 1e-3f) << "second loop runs back";
    StepFrames(20);
    EXPECT_EQ(v, 0.0f) << "an even yoyo ends where it started";
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilledAndCannotBeCompleted) {
    float v = 0;
    int completed = 0;
    Tween tw = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Restart)
                   .OnComplete([&] { ++completed; });
    // 600 frames are 10 s or 40 loops, and Elapsed counts across all of them.
    StepFrames(600);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_NEAR(tw.Elapsed(), 10.0f, 0.01f);
    // Endless loops have no end value to jump to, so Complete stops the tween without calling
    // back.
    tw.Complete();
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, DestroyedTargetDropsItsTweenSilently) {
    int completed = 0, updates = 0;
    Tweens::Move(t, {1, 1, 1}, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; });
    StepFrames(2);
    // The tween still points at the transform of the destroyed object. It must notice this before
    // its next write and go away with no update, no completion and no error in the log.
    World::DestroyImmediate(go);
    int before = updates;
    StepFrames(60);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::Count(), 0);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Tween"));
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndOtherTweensGoOn) {
    // The exception must stop at the callback: it is logged, and the move started after it still
    // finishes within its 6 frames.
    Tweens::DelayedCall(0, [] { throw std::runtime_error("boom"); });
    Tweens::MoveX(t, 1, 0.1f);
    StepFrames(10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(t->position().x, 1);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    // A breathing scale: each completion starts the way back, as a ping-pong does.
    int turns = 0;
    // A std::function, because the lambda has to name itself. The callback takes from and to by
    // value, since the parameters are gone by the time it runs.
    std::function<void(float, float)> pingPong = [&](float from, float to) {
        // In every turn but the first this runs inside the completion of a tween with the same id,
        // so the tween set must stand being changed while it is stepped.
        Tweens::Kill(go);
        Tweens::Scale(t, to, 0.25f).SetEase(Ease::Linear).SetId(go).OnComplete([&, from, to] {
            ++turns;
            pingPong(to, from);
        });
    };
    t->SetLocalScale(glm::vec3(0.8f));
    pingPong(0.8f, 0.85f);
    float lo = 1, hi = 0;
    for (int i = 0; i < 120; ++i) {
        StepFrames(1);
        lo = std::min(lo, t->localScale().x);
        hi = std::max(hi, t->localScale().x);
        // The finished tween has to be gone and its successor counted by the end of the same
        // frame.
        ASSERT_EQ(Tweens::Count(), 1);
    }
    // 120 frames at 15 to a turn make 8. If each restart cost one frame, a turn would take 16 and
    // only 7 would fit.
    EXPECT_EQ(turns, 8) << "every 0.25 s one turn, with no frame lost between them";
    EXPECT_NEAR(lo, 0.8f, 1e-5f);
    EXPECT_NEAR(hi, 0.85f, 1e-5f);
    Tweens::Kill(go);
    StepFrames(2);
    EXPECT_EQ(Tweens::Count(), 0);
    EXPECT_EQ(turns, 8);
}

TEST_F(TweenTest, IntTweenRoundsAndCurveEaseFollowsTheCurve) {
    int shown = 0;
    std::vector<int> seen;
    // The setter records every value it gets, so the check below can see that the rounded number
    // does not step back on its way to 10.
    Tweens::To([&] { return shown; }, [&](int v) { shown = v, seen.push_back(v); }, 10, 0.5f)
        .SetEase(Ease::Linear);
    float v = 0;
    // A curve that goes up to 2 and back to 1: the value overshoots midway.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
        .SetEase(AnimationCurve::Polyline({{0, 0}, {0.5f, 2}, {1, 1}}));
    // Halfway through, the curve reads 2, so the tween passes its target of 1 and comes back to it
    // at the end.
    StepFrames(15);
    EXPECT_NEAR(v, 2.0f, 0.01f);
    StepFrames(20);
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(v, 1.0f);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

TEST_F(TweenTest, JumpHopsAndLandsOnTheTarget) {
    // Two hops of height 1 in 1 s make 30 frames a hop. At frame 15 the top is reached with a
    // quarter of the way done, x = 0.5, and at frame 30 the object is on the ground again.
    Tweens::Jump(t, {2, 0, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    StepFrames(15);
    EXPECT_NEAR(t->position().y, 1.0f, 1e-3f) << "top of the first hop";
    EXPECT_NEAR(t->position().x, 0.5f, 1e-3f);
    StepFrames(15);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-3f) << "touches down between hops";
    StepFrames(35);
    EXPECT_EQ(t->position(), glm::vec3(2, 0, 0));
}

TEST_F(TweenTest, RotateTakesTheShortestTurn) {
    Tweens::Rotate(t, {0, 90, 0}, 0.5f).SetEase(Ease::Linear);
    StepFrames(15);
    EXPECT_NEAR(t->eulerAngles().y, 45, 0.1f);
    StepFrames(20);
    EXPECT_NEAR(t->eulerAngles().y, 90, 0.01f);
}

TEST_F(TweenTest, CanvasGroupFadeAndRectSizeTweens) {
    GameObject* panel = GameObject::CreateWith<RectTransform>("panel");
    auto* rect = panel->transformAs<RectTransform>();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0;
    rect->SetSizeDelta({100, 50});
    Tweens::Fade(group, 1, 0.3f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::Size(rect, {100, 250}, 0.3f).SetEase(Ease::Linear);
    // 9 frames are half of 0.3 s: alpha is 0.5 and the height 50 + 200 / 2 = 150. The tolerances
    // are narrower than the step of one frame.
    StepFrames(9);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    EXPECT_NEAR(rect->sizeDelta().y, 150, 2);
    EXPECT_EQ(Tweens::Kill(panel), 2) << "both belong to the panel";
    // A null group gives a tween that is not active, and the caller needs no check of its own.
    EXPECT_EQ(Tweens::Fade(static_cast<CanvasGroup*>(nullptr), 1, 1).IsActive(), false);
}

// Pairs a way to start a shake with a way to read what it moves. The members are plain function
// pointers, so the lambdas below may not capture anything.
struct ShakeCase {
    const char* name;
    Tween (*start)(Transform*, const Tweens::ShakeSettings&);
    glm::vec3 (*read)(const Transform&);
};

// Adds the parameter to the tween fixture, so each kind of shake gets a fresh target.
class ShakeTest : public TweenTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTest, StaysWithinStrengthAndEndsOnTheStartValue) {
    const ShakeCase& c = GetParam();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalEulerAngles({0, 30, 0});
    t->SetLocalScale(glm::vec3(1.5f));
    // Read through the same function as the later samples, so the differences are in the unit of
    // the strength, whichever kind is shaken.
    const glm::vec3 start = c.read(*t);
    int completed = 0;
    // The shake lasts 0.4 s, or 24 frames, with a strength of 10 on each axis. The loop samples
    // the 23 frames before the end, and the 3 frames after it carry the shake past its completion.
    c.start(t, {0.4f, glm::vec3(10), 10, 90, true}).OnComplete([&] { ++completed; });
    float farthest = 0;
    for (int i = 0; i < 23; ++i) {
        StepFrames(1);
        glm::vec3 d = c.read(*t) - start;
        farthest = std::max(farthest, glm::length(d));
        // The limit holds for each axis by itself. The length of the offset may be larger, up to
        // about 17.3 when all three are at 10.
        EXPECT_LE(std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}), 10.01f);
    }
    // Without this a shake that moved nothing would pass.
    EXPECT_GT(farthest, 1.0f) << "it must actually shake";
    StepFrames(3);
    EXPECT_EQ(completed, 1);
    glm::vec3 end = c.read(*t);
    EXPECT_NEAR(glm::length(end - start), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShakeTest,
    ::testing::Values(
        ShakeCase{"Position",
                  [](Transform* t, const Tweens::ShakeSettings& s) { return Tweens::ShakePosition(t, s); },
                  [](const Transform& t) { return t.localPosition(); }},
        ShakeCase{"Rotation",
                  [](Transform* t, const Tweens::ShakeSettings& s) { return Tweens::ShakeRotation(t, s); },
                  [](const Transform& t) {
                      // Degrees turned away from the start, along each axis of a small rotation.
                      glm::quat d = glm::inverse(Transform::FromEuler({0, 30, 0})) * t.localRotation();
                      // glm gives radians. The 30 degrees in the line above must match the
                      // rotation the test sets before the shake, or the start would not read as
                      // zero.
                      return glm::degrees(glm::eulerAngles(d));
                  }},
        ShakeCase{"Scale",
                  [](Transform* t, const Tweens::ShakeSettings& s) { return Tweens::ShakeScale(t, s); },
                  [](const Transform& t) { return t.localScale(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ShakeIsRepeatableForTheSameSeed) {
    auto run = [&] {
        // Shakes draw on the shared random generator, so each run has to set it and the position
        // back to the same state.
        Random::Seed(99);
        t->SetLocalPosition({0, 0, 0});
        Tweens::ShakePosition(t, 0.5f, 1.0f);
        StepFrames(7);
        glm::vec3 p = t->localPosition();
        // The shake is only 7 frames into its 0.5 s. Left alive, it would go on moving the object
        // during the second run.
        Tweens::KillAll();
        return p;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
