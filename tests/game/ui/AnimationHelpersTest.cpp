// Animation events as callbacks, events placed at run time, and the receivers that play sounds,
// shakes and haptic ticks.
#include <gtest/gtest.h>

#include <set>

#include "PanelFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/SoundManager.h"
#include "game/base/PlayerOptions.h"
#include "game/base/SKUtils.h"
#include "game/ui/AnimatorEvent.h"
#include "game/ui/AnimatorPlayShake.h"
#include "game/ui/AnimatorPlaySound.h"
#include "game/ui/AnimatorPlayTaptic.h"
#include "game/ui/RandomIdle.h"

namespace grove::testing {
namespace {

// Adds a one-state animated object to the panel fixture, so that a test has only its clip and the
// receivers to set up.
class AnimationHelpersTest : public PanelFixture {
  protected:
    // An animated object playing `clip` (looping or not) as its only state.
    engine::GameObject* Animated(std::shared_ptr<engine::AnimationClip> clip,
                                 const std::string& name = "Animated") {
        auto controller = std::make_shared<engine::AnimatorController>("ctrl");
        // Declared for all of these objects because the shake tests set it; the other tests leave
        // it alone.
        controller->AddBool("b_aim");
        // The state takes the clip's name, so one string such as "open" serves for both.
        controller->AddState(clip->name(), clip);
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::Animator>()->SetController(controller);
        return go;
    }
};

TEST_F(AnimationHelpersTest, NewEventsCallsTheRegisteredKeysInOrder) {
    auto* events = engine::GameObject::Create("E")->AddComponent<AnimatorEvent>();
    std::string calls;
    events->SetCallBackEvent("a", [&] { calls += "a"; });
    events->SetCallBackEvent("c", [&] { calls += "c"; });
    // "b" has no callback: it is skipped, and "c" after it still runs.
    events->NewEvents("a;b;c");
    EXPECT_EQ(calls, "ac");
    events->SetCallBackEvent("a", [&] { calls += "A"; });  // replaces
    events->NewEvent("a");
    EXPECT_EQ(calls, "acA");
    events->ClearCallBackEvent();
    events->NewEvents("a;c");
    EXPECT_EQ(calls, "acA");
}

TEST_F(AnimationHelpersTest, EventsArePlacedByPercentLaterOrFixedTime) {
    auto clip = std::make_shared<engine::AnimationClip>("open", 0.8f);
    auto* events = Animated(clip)->AddComponent<AnimatorEvent>();
    using Add = AnimatorEvent::TimeAdd;
    // Percent is a share of the clip's length, 1 x 0.8 s = 0.8 s, and the call returns the time it
    // arrived at.
    EXPECT_FLOAT_EQ(events->AddAnimatorEvent(
                        "open", "p", [] {}, 1, Add::Percent),
                    0.8f);
    // 0.8 + 0.1 = 0.9 s, which lies past the end of the clip and is still stored.
    events->AddAnimatorEvent(
        "open", "l", [] {}, 0.1f, Add::LaterAdd);
    // Fixation takes the number as seconds from the start of the clip.
    events->AddAnimatorEvent(
        "open", "f", [] {}, 0.25f, Add::Fixation);
    // The clip keeps its events sorted by time, so "f", which was added last, comes first.
    const std::pair<float, std::string> want[] = {{0.25f, "f"}, {0.8f, "p"}, {0.9f, "l"}};
    ASSERT_EQ(clip->events().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(clip->events()[i].time, want[i].first, 1e-5f);
        EXPECT_EQ(clip->events()[i].stringParameter, want[i].second);
    }
    // Without an animator nothing is placed.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<AnimatorEvent>();
    EXPECT_EQ(bare->AddAnimatorEvent(
                  "open", "x", [] {}, 1, Add::Percent),
              0.0f);
}

TEST_F(AnimationHelpersTest, APlacedEventFiresWhenTheClipGetsThere) {
    auto clip = std::make_shared<engine::AnimationClip>("open", 0.8f);
    auto* events = Animated(clip)->AddComponent<AnimatorEvent>();
    // -1 lies far outside the tolerance, so an event that never fires fails the check.
    double firedAt = -1, t = 0;
    events->AddAnimatorEvent(
        "open", "half", [&] { firedAt = t; }, 0.5f, AnimatorEvent::TimeAdd::Percent);
    // t grows only after the step, so the callback sees the time at which its frame began. The
    // tolerance of two frames allows for that around 0.5 x 0.8 = 0.4 s.
    for (int i = 0; i < 60; ++i, t += kFrame) StepFrames(1);
    EXPECT_NEAR(firedAt, 0.4, 2 * kFrame);
}

TEST_F(AnimationHelpersTest, DestroyingTakesOffOnlyTheEventsItPlaced) {
    // Both animators use this one clip and events are stored on the clip, so each object sees what
    // the other places.
    auto clip = std::make_shared<engine::AnimationClip>("shared", 1.0f);
    // Uses the same function name as placed events do, so cleaning up by function name would
    // wrongly remove it.
    clip->AddEvent({0.5f, AnimatorEvent::kEventFunction, "authored"});
    auto* mine = Animated(clip, "Mine")->AddComponent<AnimatorEvent>();
    auto* theirs = Animated(clip, "Theirs")->AddComponent<AnimatorEvent>();
    mine->AddAnimatorEvent(
        "shared", "k1", [] {}, 0.2f, AnimatorEvent::TimeAdd::Fixation);
    mine->AddAnimatorEvent(
        "shared", "k2", [] {}, 0.3f, AnimatorEvent::TimeAdd::Fixation);
    // The key repeats one of the other object's keys, so matching by key alone would remove this
    // event as well.
    theirs->AddAnimatorEvent(
        "shared", "k1", [] {}, 0.7f, AnimatorEvent::TimeAdd::Fixation);
    // Destroyed at once, so its clean-up has run before the events are read.
    engine::World::DestroyImmediate(mine->gameObject());
    std::vector<std::string> left;
    for (const auto& e : clip->events()) left.push_back(e.stringParameter);
    EXPECT_EQ(left, (std::vector<std::string>{"authored", "k1"}));
    // The time shows that the remaining "k1" is the one at 0.7 s, not the one at 0.2 s.
    EXPECT_FLOAT_EQ(clip->events().back().time, 0.7f);
}

TEST_F(AnimationHelpersTest, RandomIdleOnlyPicksExistingVariants) {
    RandomIdle prototype;
    prototype.pres_key = "idle";
    prototype.IdleCount = 3;
    auto controller = std::make_shared<engine::AnimatorController>("idle");
    // Starts at -1, which is no variant, so a state entry that failed to write the parameter would
    // show up in the set.
    controller->AddFloat("idle", -1);
    controller->AddTrigger("again");
    controller->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 0.1f))
        .AddBehaviour(std::make_shared<RandomIdle>(prototype));
    // Lets the trigger enter Idle again from Idle itself, which makes each round a new pick.
    controller->AddAnyStateTransition("Idle").When("again");
    auto* animator = engine::GameObject::Create("Model")->AddComponent<engine::Animator>();
    animator->SetController(controller);
    std::set<float> seen;
    // With an even pick among three variants, the chance that 60 rounds miss one is below one in a
    // billion.
    for (int i = 0; i < 60; ++i) {
        animator->SetTrigger("again");
        StepFrames(1);
        seen.insert(animator->GetFloat("idle"));
    }
    EXPECT_EQ(seen, (std::set<float>{0, 1, 2}));

    // No variants: the parameter is 0.
    RandomIdle none;
    none.pres_key = "idle";
    none.IdleCount = 0;
    // Any value other than 0 will do; it proves that the call writes the 0 instead of leaving it.
    animator->SetFloat("idle", 5);
    none.OnStateEnter(*animator, {});
    EXPECT_FLOAT_EQ(animator->GetFloat("idle"), 0);
    // Tweened: it glides there.
    RandomIdle tweened = prototype;
    tweened.b_Tween = true;
    // 10 is above every possible pick from 0 to 2, so the glide always goes down: still above the
    // target after 0.15 s, on it after 0.45 s.
    animator->SetFloat("idle", 10);
    tweened.OnStateEnter(*animator, {});
    AdvanceSeconds(0.15);
    EXPECT_GT(animator->GetFloat("idle"), static_cast<float>(tweened.IndexRandom));
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(animator->GetFloat("idle"), static_cast<float>(tweened.IndexRandom));
}

TEST_F(AnimationHelpersTest, ReceiversPlaySoundsShakesAndTicks) {
    // 8000 samples at 8000 per second last one second, so the sound started at 0.15 s is still
    // playing when the checks run at 0.6 s.
    engine::Resources::Register<engine::AudioClip>(
        "Audio/chime", engine::AudioClip::FromFloat("chime", 8000, 1, std::vector<float>(8000, 0.1f)));
    auto clip = std::make_shared<engine::AnimationClip>("act", 0.5f);
    // The function name selects the receiver's method; the string, int and float after it are its
    // arguments.
    clip->AddEvent({0.1f, "PlaySound", "chime"});
    clip->AddEvent({0.15f, "PlaySound3D", "chime"});
    clip->AddEvent({0.2f, "ImpulseSource", "", 0, 2.0f});
    clip->AddEvent({0.3f, "PlayTaptic", "", 2});
    engine::GameObject* go = Animated(clip);
    go->AddComponent<AnimatorPlaySound>();
    go->AddComponent<AnimatorPlayShake>();
    go->AddComponent<AnimatorPlayTaptic>();
    engine::GameObject::Create("Shake", go->transform())->AddComponent<engine::CameraImpulseSource>();
    // The shake needs this flag; without it the impulse event has no effect.
    go->GetComponent<engine::Animator>()->SetBool("b_aim", true);
    std::vector<SKUtils::TapticImpactType> ticks;
    SKUtils::tapticImpactHook = [&](SKUtils::TapticImpactType t) { ticks.push_back(t); };
    // Between the shake at 0.2 s and the tick at 0.3 s, so the impulse is caught while it is
    // active.
    AdvanceSeconds(0.25);
    EXPECT_EQ(engine::CameraImpulse::active(), 1);
    AdvanceSeconds(0.35);
    // The hook is static and refers to the local vector, so it must be gone before the test
    // returns.
    SKUtils::tapticImpactHook = nullptr;
    SoundManager* sound = SoundManager::Instance();
    // Two sounds were started, but the pool below holds just one player.
    EXPECT_EQ(sound->lastEffectId(), 2);
    EXPECT_EQ(sound->pool().players().size(), 1u);
    // The positional one hangs on the animated object while it plays.
    EXPECT_NE(engine::SceneManager::FindInChildren(go, SoundManager::k3DName), nullptr);
    // The event's int 2 arrives as Heavy.
    EXPECT_EQ(ticks, std::vector<SKUtils::TapticImpactType>{SKUtils::TapticImpactType::Heavy});
}

TEST_F(AnimationHelpersTest, ShakeWaitsForAimAndReducedMotionStopsIt) {
    // Each round leaves one reason to stay still: first no aim with normal motion, then aim with
    // reduced motion.
    for (bool aim : {false, true}) {
        auto clip = std::make_shared<engine::AnimationClip>("act", 0.5f);
        clip->AddEvent({0.2f, "ImpulseSource", "", 0, 2.0f});
        engine::GameObject* go = Animated(clip);
        go->AddComponent<AnimatorPlayShake>();
        engine::GameObject::Create("Shake", go->transform())->AddComponent<engine::CameraImpulseSource>();
        go->GetComponent<engine::Animator>()->SetBool("b_aim", aim);
        PlayerOptions::SetReducedMotion(aim);
        AdvanceSeconds(0.6);
        EXPECT_EQ(engine::CameraImpulse::active(), 0) << (aim ? "reduced motion" : "no aim");
        // Removes this round's object, so its clip cannot fire during the next round.
        engine::World::DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace grove::testing
