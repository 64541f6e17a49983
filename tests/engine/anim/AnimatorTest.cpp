/*
 * Checks the animator against a small panel controller: state changes, clip events, property
 * tracks, blending, state behaviours and restarts. The fixture builds a fresh controller and
 * object for each test, and EventLog on that object collects the fired events as strings. Tests
 * change the clips or parameters, step frames and compare the state, the log or the animated
 * values. The expected numbers fit frames of 1/60 s, so 24 frames are 0.4 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/AnimationProperties.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using grove::testing::EngineFixture;
using namespace engine;

// Records every event it gets, with the time the state had reached.
struct EventLog : Behaviour, AnimationEventReceiver {
    ENGINE_CLONEABLE(EventLog)
    std::vector<std::string> seen;
    std::function<void(const AnimationEvent&)> onEvent;
    void OnAnimationEvent(const AnimationEvent& e) override {
        // An event {0.4f, "Half", "", 7} is logged as Half#7. An empty string or an int of 0 adds
        // nothing, so it cannot be told from an argument left out.
        std::string s = e.functionName;
        if (!e.stringParameter.empty()) s += "(" + e.stringParameter + ")";
        if (e.intParameter) s += "#" + std::to_string(e.intParameter);
        seen.push_back(s);
        // Runs after the entry is stored, so an event is logged even if the hook then removes it.
        if (onEvent) onEvent(e);
    }
};

// The graph starts in open, which runs into idle; idle and walk swap around f_speed 0.1. The close
// and attack states are reachable from any state by trigger, and attack returns to idle after its
// clip.
class AnimatorTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        open = std::make_shared<AnimationClip>("open", 0.8f);
        close = std::make_shared<AnimationClip>("close", 0.5f);
        idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
        ctrl = std::make_shared<AnimatorController>("Panel");
        ctrl->AddTrigger("close");
        ctrl->AddTrigger("t_attack");
        ctrl->AddFloat("f_speed");
        ctrl->AddState("open", open).AddTransition("idle").AfterExitTime(1);
        ctrl->AddState("idle", idle).AddTransition("walk").When("f_speed", ConditionMode::Greater, 0.1f);
        ctrl->AddState("walk").AddTransition("idle").When("f_speed", ConditionMode::Less, 0.1f);
        ctrl->AddState("close", close);
        ctrl->AddState("attack", std::make_shared<AnimationClip>("attack", 0.25f))
            .AddTransition("idle")
            .AfterExitTime(1);
        ctrl->AddAnyStateTransition("close").When("close");
        ctrl->AddAnyStateTransition("attack").When("t_attack");
        go = GameObject::Create("panel");
        an = go->AddComponent<Animator>();
        an->SetController(ctrl);
        events = go->AddComponent<EventLog>();
    }
    std::string State() const { return an->GetCurrentAnimatorStateInfo().name; }

    std::shared_ptr<AnimationClip> open, close, idle;
    std::shared_ptr<AnimatorController> ctrl;
    GameObject* go = nullptr;
    Animator* an = nullptr;
    EventLog* events = nullptr;
};

TEST_F(AnimatorTest, TriggersExitTimesAndConditionsMoveBetweenStates) {
    StepFrames(1);
    EXPECT_EQ(State(), "open");
    // Together with the first frame this is 51 frames or 0.85 s, just past the 0.8 s clip.
    StepFrames(50);
    EXPECT_EQ(State(), "idle") << "the open clip ran out";
    an->SetFloat("f_speed", 1);
    StepFrames(1);
    EXPECT_EQ(State(), "walk");
    an->SetTrigger("t_attack");
    StepFrames(1);
    EXPECT_EQ(State(), "attack");
    StepFrames(3);
    EXPECT_EQ(State(), "attack") << "the trigger was used up";
    // 23 frames are about 0.38 s, longer than the 0.25 s attack. A trigger that was still set
    // would have started the attack again.
    StepFrames(20);
    EXPECT_EQ(State(), "walk") << "back to idle after the attack, and on to walking as f_speed says";
    an->SetFloat("f_speed", 0);
    StepFrames(1);
    EXPECT_EQ(State(), "idle");

    an->SetTrigger("close");
    // Both calls happen before the next frame, so the animator has had no chance to act on the
    // trigger.
    an->ResetTrigger("close");
    StepFrames(2);
    EXPECT_EQ(State(), "idle") << "a reset trigger never fires";
    an->SetTrigger("close");
    StepFrames(1);
    EXPECT_EQ(State(), "close");
    EXPECT_NEAR(an->GetCurrentAnimatorStateInfo().length, 0.5f, 1e-6f);
}

TEST_F(AnimatorTest, UnknownNamesAreWarnedOnceAndChangeNothing) {
    an->SetFloat("nope", 1);
    an->SetFloat("nope", 2);
    // The name exists but belongs to a float, so this takes a different warning from an unknown
    // name and must leave the value at 0.
    an->SetBool("f_speed", true);
    an->Play("missing");
    StepFrames(1);
    EXPECT_EQ(log.Count("unknown parameter \"nope\""), 1);
    EXPECT_TRUE(log.Contains("another type"));
    EXPECT_TRUE(log.Contains("no state \"missing\""));
    EXPECT_EQ(an->GetFloat("f_speed"), 0);
    EXPECT_EQ(State(), "open");
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirClipTimeWithTheirArguments) {
    // Added out of time order on purpose of the check: Half comes first here, yet Start must fire
    // first.
    open->AddEvent({0.4f, "Half", "", 7});
    open->AddEvent({0.0f, "Start", "go"});
    open->AddEvent({0.8f, "NewEvent", "open"});
    StepFrames(1);
    EXPECT_EQ(events->seen, std::vector<std::string>{"Start(go)"}) << "an event at 0 fires on entering";
    // 23 frames in all are 0.383 s, just short of the event at 0.4; two more reach 0.417 s.
    StepFrames(22);
    EXPECT_EQ(events->seen.size(), 1u);
    StepFrames(2);
    EXPECT_EQ(events->seen.back(), "Half#7");
    // By 0.917 s the exit-time transition has left open. The event placed exactly at the clip's
    // end must not get lost in that change.
    StepFrames(30);
    EXPECT_EQ(events->seen, (std::vector<std::string>{"Start(go)", "Half#7", "NewEvent(open)"}));
    StepFrames(60);
    EXPECT_EQ(events->seen.size(), 3u) << "a clip that does not loop fires each event once";
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryLoop) {
    idle->AddEvent({0.5f, "Blink"});
    an->Play("idle");
    AdvanceSeconds(3.2);
    // Over 3.2 s of a 1 s loop the event time is passed at 0.5, 1.5 and 2.5. normalizedTime counts
    // whole loops too, so it reads 3.2 and not 0.2.
    EXPECT_EQ(events->seen.size(), 3u);
    EXPECT_NEAR(an->GetCurrentAnimatorStateInfo().normalizedTime, 3.2f, 0.02f);
}

TEST_F(AnimatorTest, EventsAddedAndRemovedAtRunTimeAndOnSharedClips) {
    GameObject* other = GameObject::Create("other");
    other->AddComponent<Animator>()->SetController(ctrl);
    auto* otherLog = other->AddComponent<EventLog>();
    // Both animators are already playing the clip when the events are added, so this shows that
    // additions reach a running state.
    StepFrames(10);
    // Placed at the clip's end while it plays, the way a transition learns that "open" is done.
    auto clip = an->FindClip("open");
    ASSERT_EQ(clip, open);
    clip->AddEvent({clip->length() * 1.0f, "NewEvent", "open"});
    clip->AddEvent({0.7f, "NewEvent", "gone"});
    // RemoveEvents returns how many events it dropped. The one at 0.7 is gone before playback gets
    // there, so neither log may contain it.
    EXPECT_EQ(clip->RemoveEvents([](const AnimationEvent& e) { return e.stringParameter == "gone"; }), 1);
    StepFrames(50);
    EXPECT_EQ(events->seen, std::vector<std::string>{"NewEvent(open)"});
    EXPECT_EQ(otherLog->seen, std::vector<std::string>{"NewEvent(open)"}) << "events live on the shared clip";
}

TEST_F(AnimatorTest, HandlersMayRemoveTheirEventOrDestroyTheObject) {
    open->AddEvent({0.1f, "Once", "a"});
    // Both events share the time 0.1 and so fall due in the same frame. The handler of the first
    // changes the list while the second is still waiting.
    open->AddEvent({0.1f, "Die"});
    events->onEvent = [&](const AnimationEvent& e) {
        if (e.functionName == "Once")
            open->RemoveEvents([](const AnimationEvent& x) { return x.functionName == "Once"; });
    };
    StepFrames(10);
    EXPECT_EQ(events->seen, (std::vector<std::string>{"Once(a)", "Die"})) << "the snapshot still fires Die";
    EXPECT_EQ(open->events().size(), 1u);

    // The new object uses the same controller, whose open clip still holds Die. That event reaches
    // Killer, which destroys the object in the middle of the animator's own event dispatch.
    GameObject* doomed = GameObject::Create("doomed");
    auto* a = doomed->AddComponent<Animator>();
    a->SetController(ctrl);
    struct Killer : Behaviour, AnimationEventReceiver {
        ENGINE_CLONEABLE(Killer)
        void OnAnimationEvent(const AnimationEvent&) override { World::DestroyImmediate(gameObject()); }
    };
    doomed->AddComponent<Killer>();
    // The raw pointer cannot tell that its object is gone; the Ref turns false.
    Ref<GameObject> ref(doomed);
    StepFrames(10);
    EXPECT_FALSE(ref);
}

TEST_F(AnimatorTest, LateEventOnAClipThatDoesNotLoopFiresAfterItsEnd) {
    // Makes sure no transition leaves the state, since the event lies beyond the clip's end.
    ctrl->FindState("close")->transitions.clear();
    close->AddEvent({close->length() + 0.25f, "Later"});
    an->Play("close");
    // The event is due at 0.5 + 0.25 = 0.75 s. 40 frames are 0.667 s, past the clip but too early;
    // 50 frames are 0.833 s. State time therefore has to keep running after a clip that does not
    // loop has ended.
    StepFrames(40);
    EXPECT_TRUE(events->seen.empty());
    StepFrames(10);
    EXPECT_EQ(events->seen, std::vector<std::string>{"Later"});
}

TEST_F(AnimatorTest, TracksMoveScaleAndRegisteredPropertiesAndBlendInTransitions) {
    GameObject* child = GameObject::Create("Bg", go->transform());
    // Registrations stay for the process, so the setter writes to storage that does too.
    static float alpha;
    // Lies outside the 0 to 1 range of the track, so a setter that is never called fails the check
    // below.
    alpha = -1;
    AnimationProperties::Register("test.alpha", [](GameObject& g, float v) {
        if (g.name() == "Bg") alpha = v;
    });
    auto* group = go->AddComponent<CanvasGroup>();
    open->AddTrack("", "alpha", AnimationCurve::Linear(0, 1, 0.8f, 0));
    // Only the root has a CanvasGroup, so this track is one of three that cannot be applied. Each
    // must warn once, although it is evaluated on many frames, and must not stop the others.
    open->AddTrack("Bg", "alpha", AnimationCurve::Linear(0, 1, 0.8f, 0));
    open->AddVectorTrack("", "localScale", {{0, glm::vec3(0.5f)}, {0.8f, glm::vec3(1)}});
    open->AddTrack("Bg", "test.alpha", AnimationCurve::Linear(0, 0, 0.8f, 1));
    open->AddTrack("Bg", "nonsense", AnimationCurve::Linear(0, 0, 1, 1));
    open->AddTrack("Missing/Path", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    // 0.4 s is the middle of the 0.8 s tracks: scale goes from 0.5 to 1 and stands at 0.75, and
    // both alphas stand at 0.5.
    StepFrames(24);
    EXPECT_NEAR(go->transform()->localScale().x, 0.75f, 0.01f);
    EXPECT_NEAR(alpha, 0.5f, 0.01f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
    EXPECT_EQ(log.Count("no canvas group at \"Bg\""), 1);
    EXPECT_EQ(log.Count("unknown property \"nonsense\""), 1);
    EXPECT_EQ(log.Count("no object at \"Missing/Path\""), 1);
    StepFrames(40);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(1)) << "holds the last frame";

    // Blend from a pose at x = 0 to one at x = 10 over 0.5 s.
    auto left = std::make_shared<AnimationClip>("left", 1, true);
    left->AddTrack("Bg", "localPosition.x", AnimationCurve::Constant(0, 1, 0));
    auto right = std::make_shared<AnimationClip>("right", 1, true);
    right->AddTrack("Bg", "localPosition.x", AnimationCurve::Constant(0, 1, 10));
    ctrl->AddState("left", left);
    ctrl->AddState("right", right);
    an->Play("left");
    StepFrames(1);
    an->CrossFade("right", 0.5f);
    // 15 frames are 0.25 s, half the blend, so x is 10 * 0.5 = 5. One frame more or less would
    // move x by about 0.33, which the tolerance of 0.2 does not allow.
    StepFrames(15);
    EXPECT_TRUE(an->IsInTransition());
    EXPECT_EQ(an->GetNextAnimatorStateInfo().name, "right");
    EXPECT_NEAR(child->transform()->localPosition().x, 5, 0.2f);
    StepFrames(20);
    EXPECT_FALSE(an->IsInTransition());
    EXPECT_EQ(State(), "right");
    EXPECT_EQ(child->transform()->localPosition().x, 10);
}

// Counts its own entries and publishes the count as f_idle, so a test can read from outside which
// copy ran and how often.
struct PickIdle : StateMachineBehaviour {
    std::unique_ptr<StateMachineBehaviour> Clone() const override {
        return std::make_unique<PickIdle>(*this);
    }
    int entered = 0;
    void OnStateEnter(Animator& a, const AnimatorStateInfo& info) override {
        ++entered;
        a.SetFloat("f_idle", static_cast<float>(entered));
        EXPECT_EQ(info.name, "idle");
    }
};

TEST_F(AnimatorTest, StateBehavioursAreCopiedPerAnimatorAndRunOnEnter) {
    ctrl->AddFloat("f_idle");
    // Added after SetUp gave the controller to the first animator, which still has to pick up the
    // behaviour and the new parameter.
    ctrl->FindState("idle")->AddBehaviour(std::make_shared<PickIdle>());
    GameObject* other = GameObject::Create("other");
    auto* a2 = other->AddComponent<Animator>();
    a2->SetController(ctrl);
    an->Play("idle");
    // Playing the current state again counts as a new entry, hence the 2 below. No frame is
    // stepped, so Play has to run OnStateEnter right away. A copy shared by both animators would
    // give 3 for the second one.
    an->Play("idle");
    a2->Play("idle");
    EXPECT_EQ(an->GetFloat("f_idle"), 2);
    EXPECT_EQ(a2->GetFloat("f_idle"), 1) << "each animator has its own copy";
}

TEST_F(AnimatorTest, ReEnabledAnimatorStartsOverAndUnscaledModeRunsAtTimeScaleZero) {
    StepFrames(60);
    an->SetFloat("f_speed", 1);
    StepFrames(1);
    ASSERT_EQ(State(), "walk");
    // Switching the object off and on must discard both the current state and the parameter
    // values. With f_speed back at 0, the animator later stops in idle instead of going on to
    // walk.
    go->SetActive(false);
    go->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(State(), "open");
    EXPECT_EQ(an->GetFloat("f_speed"), 0);

    Time::SetTimeScale(0);
    StepFrames(60);
    EXPECT_EQ(State(), "open") << "scaled animators stand still";
    an->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // 60 frames are 1 s of unscaled time, enough to finish the 0.8 s open clip although scaled
    // time stands still.
    StepFrames(60);
    EXPECT_EQ(State(), "idle");
}

}  // namespace
