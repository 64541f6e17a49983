/*
 * Places colliders and bodies at known distances, steps frames and compares the contact messages
 * and positions with what the geometry demands. The Sphere helper gives its objects a Contacts
 * behaviour, whose log lines are the main evidence. Colliders are changed between steps, and the
 * effect shows once a fixed step has run, which is why the tests call Steps before reading a log.
 * Later tests cover bodies under gravity, clones, and colliders that have settled and must wake
 * when something they depend on changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Resources.h"

namespace {

using grove::testing::EngineFixture;
using namespace engine;

// Writes down contact messages in the order they arrive: enter and exit for triggers, hit and
// unhit for solid pairs. Tests compare the whole list, so a repeated or missing message shows up.
struct Contacts : Behaviour {
    ENGINE_CLONEABLE(Contacts)
    std::vector<std::string> log;
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        log.push_back("enter " + other.gameObject()->name());
        // Runs after the line is logged, so the name has been read before a test's callback
        // switches off or destroys the other object.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { log.push_back("exit " + other.gameObject()->name()); }
    void OnCollisionEnter(Collision& c) override { log.push_back("hit " + c.gameObject->name()); }
    void OnCollisionExit(Collision& c) override { log.push_back("unhit " + c.gameObject->name()); }
};

class PhysicsTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Done before a test creates its first collider or body.
        Physics::Install();
    }
    // An object at (x, 0, z) with a sphere collider and a contact recorder.
    GameObject* Sphere(const std::string& name, float x, float z, float radius, bool trigger = true,
                       int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({x, 0, z});
        // The layer is set before the collider is added, so the collider starts out on the right
        // one.
        go->SetLayer(layer);
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetTrigger(trigger);
        go->AddComponent<Contacts>();
        return go;
    }
    // Hands out the component's own log, so the object must still be alive and have a Contacts
    // component.
    static std::vector<std::string>& Log(GameObject* go) { return go->GetComponent<Contacts>()->log; }
    using Lines = std::vector<std::string>;
    // Enough frames for at least one fixed step.
    void Steps(int n = 3) { StepFrames(n); }
};

TEST_F(PhysicsTest, TriggerEnterOncePerPairOnBothSidesAndExitWhenApart) {
    GameObject* tree = Sphere("tree", 0, 0, 1);
    // One trigger in the pair is enough for trigger messages, and both sides get them although the
    // hero is solid.
    GameObject* hero = Sphere("hero", 5, 0, 0.5f, false);
    Steps();
    EXPECT_TRUE(Log(tree).empty());
    // The radii add up to 1.5 and the distance in x is 1.2, so they touch in spite of the height
    // of 3: contacts are judged in the x-z plane.
    hero->transform()->SetPosition({1.2f, 3, 0});  // height does not matter
    Steps(60);
    EXPECT_EQ(Log(tree), Lines{"enter hero"}) << "one enter while overlapping, not one per step";
    EXPECT_EQ(Log(hero), Lines{"enter tree"});
    hero->transform()->SetPosition({5, 0, 0});
    Steps();
    // 1.4 along z is again below 1.5, so a second enter follows the exit.
    hero->transform()->SetPosition({0, 0, 1.4f});
    Steps();
    EXPECT_EQ(Log(tree), (Lines{"enter hero", "exit hero", "enter hero"}));
    // The pair counts once although both sides were told.
    EXPECT_EQ(Physics::touchingPairCount(), 1);
}

TEST_F(PhysicsTest, SolidCollidersReportCollisionsWithTheOtherSide) {
    GameObject* a = Sphere("a", 0, 0, 1, false);
    GameObject* b = Sphere("b", 1, 0, 1, false);
    // Without gravity the body keeps the velocity set below, so the relative velocity can be
    // compared exactly.
    b->AddComponent<Rigidbody>()->SetUseGravity(false);
    b->GetComponent<Rigidbody>()->SetVelocity({-0.5f, 0, 0});
    Collision seen;
    struct Grab : Behaviour {
        ENGINE_CLONEABLE(Grab)
        Collision* out = nullptr;
        // Copies the collision so that the test can read it after the step has ended.
        void OnCollisionEnter(Collision& c) override { *out = c; }
    };
    a->AddComponent<Grab>()->out = &seen;
    Steps();
    EXPECT_EQ(Log(a), Lines{"hit b"});
    EXPECT_EQ(Log(b), Lines{"hit a"});
    EXPECT_EQ(seen.rigidbody, b->GetComponent<Rigidbody>());
    EXPECT_EQ(seen.transform, b->transform());
    // Seen from a, which has no body and stands still, the relative velocity is b's own.
    EXPECT_FLOAT_EQ(seen.relativeVelocity.x, -0.5f);
}

// One setting of the layer matrix: the layers of two overlapping triggers, the pair to ignore, and
// whether they should still touch.
struct LayerCase {
    int a, b;
    int ignoreA, ignoreB;  // the pair switched off (-1: none)
    bool touches;
};

class PhysicsLayerTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayerTest, IgnoredLayerPairsNeverTouch) {
    const LayerCase& c = GetParam();
    if (c.ignoreA >= 0) Physics::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
    // The matrix is symmetric, so asking in either order must give the same answer.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.b, c.a), Physics::GetIgnoreLayerCollision(c.a, c.b));
    GameObject* x = Sphere("x", 0, 0, 1, true, c.a);
    Sphere("y", 0.5f, 0, 1, true, c.b);
    Steps();
    // The spheres overlap at distance 0.5 with radii of 1, so the layers alone decide between one
    // enter and none.
    EXPECT_EQ(Log(x).size(), c.touches ? 1u : 0u);
}

// The cases cover both argument orders, the end layers 0 and 31, and a layer ignoring itself. In
// the pairs 31-30, 15-16 and 0-0 a neighbouring or related pair is switched off, which must not
// spill over to the tested one.
INSTANTIATE_TEST_SUITE_P(Matrix, PhysicsLayerTest,
                         ::testing::Values(LayerCase{10, 11, -1, -1, true}, LayerCase{10, 11, 11, 10, false},
                                           LayerCase{31, 0, 0, 31, false}, LayerCase{31, 31, 31, 31, false},
                                           LayerCase{31, 30, 31, 29, true}, LayerCase{15, 16, 31, 16, true},
                                           LayerCase{0, 0, 0, 1, true}));

TEST_F(PhysicsTest, LayerMatrixCanBeSwitchedBackAndRejectsBadLayers) {
    Physics::IgnoreLayerCollision(31, 3);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 31));
    Physics::IgnoreLayerCollision(31, 3, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(31, 3));
    // Layer 32 is one past the end. It must be refused with an error and not wrap round to layer
    // 0, which would switch off the pair 0-1 checked below.
    Physics::IgnoreLayerCollision(32, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "0..31"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 1));
}

TEST_F(PhysicsTest, DisabledOrInactiveCollidersDoNotTriggerUntilBackOn) {
    GameObject* drop = Sphere("drop", 0, 0, 0.5f);
    GameObject* hero = Sphere("hero", 10, 0, 0.5f);
    auto* dropCollider = drop->GetComponent<SphereCollider>();
    // Switched off before the first step, so the move to 0.2, well within the summed radii of 1,
    // must stay silent.
    dropCollider->SetEnabled(false);
    hero->transform()->SetPosition({0.2f, 0, 0});
    Steps();
    EXPECT_TRUE(Log(hero).empty());
    EXPECT_FALSE(dropCollider->inWorld());
    dropCollider->SetEnabled(true);
    Steps();
    EXPECT_EQ(Log(hero), Lines{"enter drop"});

    // Going inactive forgets the pair without an exit message, so the log holds two enters in a
    // row.
    drop->SetActive(false);
    Steps();
    drop->SetActive(true);
    Steps();
    EXPECT_EQ(Log(hero), (Lines{"enter drop", "enter drop"})) << "back in the world means a new enter";

    // Off and on again between two physics steps still counts as leaving.
    dropCollider->SetEnabled(false);
    // No step runs between off and on, yet the pair has to be forgotten all the same, which gives
    // a third enter.
    dropCollider->SetEnabled(true);
    Steps();
    EXPECT_EQ(Log(hero).size(), 3u);
    EXPECT_EQ(std::count(Log(hero).begin(), Log(hero).end(), "exit drop"), 0)
        << "switching off sends no exit";
}

TEST_F(PhysicsTest, RadiusChangedAtRunTimeTakesEffect) {
    GameObject* hero = Sphere("hero", 0, 0, 0.5f);
    Sphere("drop", 2, 0, 0.25f);
    Steps();
    EXPECT_TRUE(Log(hero).empty());
    // The distance is 2. Radii of 0.5 and 0.25 fall short of it, while 2 + 0.25 = 2.25 reaches it.
    hero->GetComponent<SphereCollider>()->SetRadius(2);
    Steps();
    EXPECT_EQ(Log(hero), Lines{"enter drop"});
    hero->GetComponent<SphereCollider>()->SetRadius(0.5f);
    Steps();
    EXPECT_EQ(Log(hero), (Lines{"enter drop", "exit drop"}));
    // The world scale counts too.
    hero->transform()->SetLocalScale(glm::vec3(4));
    Steps();
    // The radius is 0.5 again, but the scale of 4 makes it 2 in the world, which reaches the drop
    // as before.
    EXPECT_EQ(Log(hero).back(), "enter drop");
}

TEST_F(PhysicsTest, ContactsReachTheRigidbodyObjectAndSkipItsOwnVolumes) {
    GameObject* hero = GameObject::Create("hero");
    // The body sits on the parent and the colliders on its children, so both volumes belong to one
    // body and their contacts are passed up to the hero.
    hero->AddComponent<Rigidbody>()->SetKinematic(true);
    hero->AddComponent<Contacts>();
    GameObject* collect = Sphere("collect", 0, 0, 1, true, 10);
    GameObject* harvest = Sphere("harvest", 0, 0, 1.5f, true, 11);
    collect->transform()->SetParent(hero->transform());
    harvest->transform()->SetParent(hero->transform());
    Sphere("drop", 3, 0, 0.3f);
    Steps();
    EXPECT_TRUE(Log(hero).empty()) << "the volumes of one body do not touch each other";
    // The drop is now 1 away, within reach of both volumes: 1 + 0.3 and 1.5 + 0.3. Before the move
    // it was 3 away, beyond both.
    hero->transform()->SetPosition({2, 0, 0});
    Steps();
    EXPECT_EQ(Log(collect), Lines{"enter drop"});
    EXPECT_EQ(Log(harvest), Lines{"enter drop"});
    EXPECT_EQ(Log(hero), (Lines{"enter drop", "enter drop"}))
        << "the body's object hears each of its volumes";
}

TEST_F(PhysicsTest, AContactThatSwitchesTheOtherOffStopsLaterContactsInTheSameStep) {
    GameObject* drop = Sphere("drop", 0, 0, 0.5f);
    int pickups = 0;
    drop->GetComponent<Contacts>()->onEnter = [&](Collider&) {
        ++pickups;
        // Takes the drop out in the middle of the step. The sphere not yet reported overlaps it
        // just as much, so a second pickup would mean the step still used the old state.
        drop->GetComponent<SphereCollider>()->SetEnabled(false);
    };
    // Left and right are each 0.4 from the drop, with summed radii of 1.
    Sphere("left", -0.4f, 0, 0.5f);
    Sphere("right", 0.4f, 0, 0.5f);
    Steps();
    EXPECT_EQ(pickups, 1);
}

TEST_F(PhysicsTest, DestroyingAnObjectInsideAContactIsSafe) {
    GameObject* drop = Sphere("drop", 0, 0, 0.5f);
    GameObject* a = Sphere("a", 0.2f, 0, 0.5f);
    a->GetComponent<Contacts>()->onEnter = [&](Collider& other) {
        // The drop and its collider are gone before the callback returns, so the step must not
        // touch them again for pairs it has still to report.
        if (other.gameObject() == drop) World::DestroyImmediate(drop);
    };
    GameObject* b = Sphere("b", -0.2f, 0, 0.5f);
    Steps();
    EXPECT_EQ(Physics::touchingPairCount(), 1) << "only a-b is left";
    // The one line is a's own, because Contacts logs the name before it runs onEnter. The pair of
    // b and the drop must be given up unreported.
    EXPECT_EQ(std::count(Log(b).begin(), Log(b).end(), "enter drop") +
                  std::count(Log(a).begin(), Log(a).end(), "enter drop"),
              1)
        << "nobody hears about the drop once it is gone";
    // Removing the drop must not cost the remaining pair its message.
    EXPECT_EQ(std::count(Log(b).begin(), Log(b).end(), "enter a"), 1);
}

TEST_F(PhysicsTest, BoxesTurnWithTheirTransformAndCapsulesLieAlongTheirAxis) {
    GameObject* wall = GameObject::Create("wall");
    wall->AddComponent<BoxCollider>()->SetSize({4, 1, 0.2f});
    wall->GetComponent<BoxCollider>()->SetTrigger(true);
    wall->AddComponent<Contacts>();
    // At z = 1.5 the probe is beyond the wall's half depth of 0.1, but within the half length of 2
    // that lies along z after the quarter turn.
    GameObject* probe = Sphere("probe", 0, 1.5f, 0.1f);
    Steps();
    EXPECT_TRUE(Log(wall).empty());
    wall->transform()->SetEulerAngles({0, 90, 0});
    Steps();
    EXPECT_EQ(Log(wall), Lines{"enter probe"}) << "turned a quarter, the long side runs along z";

    GameObject* log2 = GameObject::Create("log");
    log2->transform()->SetPosition({10, 0, 0});
    auto* capsule = log2->AddComponent<CapsuleCollider>();
    // Direction 0 lays the capsule along x.
    capsule->SetDirection(0);
    capsule->SetHeight(4);
    capsule->SetRadius(0.25f);
    log2->AddComponent<Contacts>();
    // 1.8 from the centre is within half the height, 2, so the probe touches near the capsule's
    // end.
    probe->transform()->SetPosition({11.8f, 0, 0});
    Steps();
    EXPECT_EQ(Log(log2), Lines{"enter probe"});
    // Across the axis the reach is just 0.25 + 0.1 = 0.35, so at 0.5 the probe has left.
    probe->transform()->SetPosition({10, 0, 0.5f});
    Steps();
    EXPECT_EQ(Log(log2).back(), "exit probe") << "a lying capsule is thin across";
}

TEST_F(PhysicsTest, BodiesFlyUnderGravityAndStopOnTheGround) {
    GameObject* tree = GameObject::Create("tree");
    auto* rb = tree->AddComponent<Rigidbody>();
    // The launch that lands on (3, 0, -2) after one second.
    const glm::vec3 to{3, 0, -2};
    const float g = Physics::gravity().y;
    // Height is -0.5 * g * t + 0.5 * g * t * t, which is back at 0 after one second. For g = -10
    // the body leaves at 5 upwards and peaks at 1.25 after half a second, which is -g / 8.
    rb->SetVelocity({to.x, -0.5f * g, to.z});
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        highest = std::max(highest, tree->transform()->position().y);
    }
    EXPECT_NEAR(highest, -g / 8, 0.1f);
    // Now 1.5 s after the launch, half a second past the landing. If the body were not stopped, x
    // and z would have run on by half their distance.
    StepFrames(60);
    EXPECT_NEAR(tree->transform()->position().x, to.x, 0.1f);
    EXPECT_NEAR(tree->transform()->position().z, to.z, 0.1f);
    // The tree has no collider and there is no floor object: the ground is the height 0, and
    // landing sets exactly that height and no velocity.
    EXPECT_EQ(tree->transform()->position().y, 0) << "landed";
    EXPECT_EQ(rb->velocity(), glm::vec3(0));

    GameObject* held = GameObject::Create("held");
    held->transform()->SetPosition({0, 2, 0});
    auto* heldBody = held->AddComponent<Rigidbody>();
    heldBody->SetKinematic(true);
    StepFrames(30);
    EXPECT_EQ(held->transform()->position().y, 2);
    // Only bodies that move are stepped: a body let go falls, one held again stays.
    heldBody->SetKinematic(false);
    // Two seconds are ample for a fall from height 2.
    StepFrames(120);
    EXPECT_EQ(held->transform()->position().y, 0) << "let go";
    held->transform()->SetPosition({0, 2, 0});
    heldBody->SetKinematic(true);
    // Repeated on purpose: setting the same state again must not disturb which bodies are stepped.
    heldBody->SetKinematic(true);
    StepFrames(30);
    EXPECT_EQ(held->transform()->position().y, 2) << "held again";
    // The tree has already landed, so the copy starts at rest. It must be stepped as a body of its
    // own to fall from the new height.
    GameObject* copy = Instantiate(tree);
    copy->transform()->SetPosition({0, 3, 0});
    StepFrames(120);
    EXPECT_EQ(copy->transform()->position().y, 0) << "a copy of a moving body moves";
}

TEST_F(PhysicsTest, NothingMovesOrTouchesWhileTimeStandsStill) {
    GameObject* a = Sphere("a", 0, 0, 1);
    Time::SetTimeScale(0);
    // Created overlapping while time is stopped. No fixed step runs at scale 0, so the enter waits
    // until the scale is 1 again.
    Sphere("b", 0.5f, 0, 1);
    StepFrames(30);
    EXPECT_TRUE(Log(a).empty());
    Time::SetTimeScale(1);
    Steps();
    EXPECT_EQ(Log(a), Lines{"enter b"});
}

TEST_F(PhysicsTest, ClonesGetTheirOwnBodies) {
    GameObject* a = Sphere("a", 0, 0, 1);
    Steps();
    GameObject* copy = Instantiate(a);
    // Renamed before the next step, because the log takes the name at the moment of contact.
    copy->SetName("copy");
    Steps();
    EXPECT_EQ(Log(a), Lines{"enter copy"});
    EXPECT_TRUE(copy->GetComponent<SphereCollider>()->inWorld());
    // The clone keeps the radius and sits on the original, so the pair touches without any move.
    EXPECT_FLOAT_EQ(copy->GetComponent<SphereCollider>()->radius(), 1);
}

// A collider that stood still for a while is skipped by the step until something it is made of
// changes: each change below, made after it settled, must still reach the world.
struct SettledCase {
    const char* name;
    // Prepare runs before the settling frames and may be empty. Change runs after them and must be
    // given, as it is called without a check.
    std::function<void(GameObject*hero, Transform*parent, Transform*top)> prepare, change;
};

class SettledColliderTest : public PhysicsTest, public ::testing::WithParamInterface<SettledCase> {};

TEST_P(SettledColliderTest, FollowsWhatChangesAfterItSettled) {
    const SettledCase& c = GetParam();
    // top at the origin, parent 3 to its right, the hero at the parent; the drop at the origin.
    GameObject* top = GameObject::Create("top");
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetParent(top->transform());
    parent->transform()->SetLocalPosition({3, 0, 0});
    GameObject* hero = Sphere("hero", 0, 0, 0.5f, true, 10);
    // False keeps the local position at zero, so the hero moves to the parent at x = 3, out of
    // reach of the drop by 3 against summed radii of 1.
    hero->transform()->SetParent(parent->transform(), false);
    GameObject* drop = Sphere("drop", 0, 0, 0.5f, true, 11);
    // Needed by the Layer case, which hides the hero on layer 12; the other cases keep it on layer
    // 10 and are not affected.
    Physics::IgnoreLayerCollision(11, 12);
    if (c.prepare) c.prepare(hero, parent->transform(), top->transform());
    // Ten frames are about eight fixed steps, time for the collider to settle.
    Steps(10);
    // Stops the test here if prepare already made them touch, since the enter below would then
    // prove nothing about the change.
    ASSERT_TRUE(Log(drop).empty());
    c.change(hero, parent->transform(), top->transform());
    Steps();
    EXPECT_EQ(Log(drop), Lines{"enter hero"});
}

// Each case brings the hero into contact by a different route. ParentScale makes its radius 7 *
// 0.5 = 3.5 and Radius makes it 3, both enough with the drop's 0.5 to span the distance of 3.
// Reparented drops the parent but keeps the zero local position, which puts the hero on the drop.
INSTANTIATE_TEST_SUITE_P(
    Changes, SettledColliderTest,
    ::testing::Values(
        SettledCase{"OwnPosition",
                    {},
                    [](GameObject* h, Transform*, Transform*) {
                        h->transform()->SetPosition({0.5f, 0, 0});
                    }},
        SettledCase{"ParentPosition",
                    {},
                    [](GameObject*, Transform* p, Transform*) {
                        p->SetLocalPosition({0.6f, 0, 0});
                    }},
        SettledCase{"TopPosition",
                    {},
                    [](GameObject*, Transform*, Transform* t) {
                        // Two levels up: -2.5 + 3 leaves the hero at 0.5.
                        t->SetPosition({-2.5f, 0, 0});
                    }},
        SettledCase{"TopPositionAfterTheParentWasMoved",
                    [](GameObject*, Transform* p, Transform*) {
                        p->SetLocalPosition({4, 0, 0});
                    },
                    [](GameObject*, Transform*, Transform* t) {
                        // The parent's offset is 4 by now, so the hero ends at -3.5 + 4 = 0.5.
                        t->SetPosition({-3.5f, 0, 0});
                    }},
        SettledCase{"TopTurned",
                    [](GameObject*, Transform*, Transform* t) {
                        t->SetPosition({3, 0, 0});
                    },
                    [](GameObject*, Transform*, Transform* t) {
                        // Prepare put the top at 3 and so the hero at 6. Half a turn about y flips
                        // the offset of 3, and the hero swings round to 0 while the top stays in
                        // place.
                        t->SetEulerAngles({0, 180, 0});
                    }},
        SettledCase{
            "ParentScale", {}, [](GameObject*, Transform* p, Transform*) { p->SetLocalScale(glm::vec3(7)); }},
        SettledCase{"Centre",
                    {},
                    [](GameObject* h, Transform*, Transform*) {
                        // The transform stays at 3; the centre's offset alone brings the sphere to
                        // 0.
                        h->GetComponent<SphereCollider>()->SetCenter({-3, 0, 0});
                    }},
        SettledCase{
            "Radius",
            {},
            [](GameObject* h, Transform*, Transform*) { h->GetComponent<SphereCollider>()->SetRadius(3); }},
        SettledCase{"Reparented",
                    {},
                    [](GameObject* h, Transform*, Transform*) { h->transform()->SetParent(nullptr, false); }},
        SettledCase{"Layer",
                    [](GameObject* h, Transform*, Transform*) {
                        h->SetLayer(12);
                        // The hero already lies on the drop but its layer is ignored, so the layer
                        // change by itself has to bring the enter.
                        h->transform()->SetPosition({0, 0, 0});
                    },
                    [](GameObject* h, Transform*, Transform*) { h->SetLayer(10); }}),
    [](const ::testing::TestParamInfo<SettledCase>& info) { return std::string(info.param.name); });

}  // namespace
