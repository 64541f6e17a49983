/*
 * Tests the particles that fly to a target as a reward, and the flat marker shapes drawn on the
 * ground. Play on the homing component sets the emitter's limits and starts it; as particles near
 * the end of their life, Steer draws them to the target by the share that Pull returns. Once
 * emission is over and the last particle is gone, ED_OnPlayEnd fires and its listeners are
 * cleared. The shape test is independent of this and checks corner positions and counts.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Mesh.h"
#include "game/ui/effects/DrawShape.h"
#include "game/ui/effects/ParticleSystemFly.h"
#include "game/ui/effects/ParticleSystemTarget.h"

namespace {

using grove::ParticleSystemTarget;

class RewardFlightTest : public grove::testing::EngineFixture {
  protected:
    // An emitter in world space with the homing on it, and a target.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::World::BuildScope scope;
        emitterObject = engine::GameObject::Create("goldParticle");
        system = emitterObject->AddComponent<engine::ParticleSystem>();
        // The emitter must not start by itself: each flight test starts it explicitly, and one
        // relies on it never running.
        system->main.playOnAwake = false;
        system->main.loop = false;
        system->main.duration = 1;
        system->main.startLifetime = {1.2f, 1.2f};
        // With no speed of their own, particles leave the start point only through the homing.
        system->main.startSpeed = {0, 0};
        // World space lets particle positions be compared directly with the target's position.
        system->main.simulationSpace = engine::ParticleSimulationSpace::World;
        homing = emitterObject->AddComponent<ParticleSystemTarget>();
        target = engine::GameObject::Create("pos")->transform();
        target->SetPosition({100, 0, 0});
    }
    engine::GameObject* emitterObject = nullptr;
    engine::ParticleSystem* system = nullptr;
    ParticleSystemTarget* homing = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(RewardFlightTest, ACountOf800KeepsAtMost500AliveAndEmits800ASecond) {
    homing->Play({0, 0, 0}, target, 800);
    EXPECT_EQ(system->main.maxParticles, 500);
    EXPECT_FLOAT_EQ(system->emission.rateOverTime, 800.0f);
    EXPECT_TRUE(system->isPlaying());
    // At 800 a second, 0.9 seconds would give 720 particles, and with a life of 1.2 seconds none
    // has expired yet. The cap is therefore what holds the count at 500.
    AdvanceSeconds(0.9);
    EXPECT_EQ(system->particleCount(), 500);
}

TEST_F(RewardFlightTest, AParticleWithThreeTenthsLeftMovesHalfWayToTheTarget) {
    // Pull takes the remaining lifetime and returns a share from 0 to 1: nothing at 1.0 second,
    // half at 0.3, and no more than the whole way once the time is below zero.
    EXPECT_FLOAT_EQ(homing->Pull(0.3f), 0.5f);
    EXPECT_FLOAT_EQ(homing->Pull(1.0f), 0.0f) << "not yet homing";
    EXPECT_FLOAT_EQ(homing->Pull(-5.0f), 1.0f) << "clamped";

    homing->Target = target;
    system->Play();
    // Stopping at once, with no frame in between, leaves the particle added by hand as the one to
    // read at index 0.
    system->Stop();
    engine::Particle p;
    p.position = {0, 20, 0};
    p.remainingLifetime = 0.3f;
    p.startLifetime = 1;
    system->particles().push_back(p);
    // With 0.3 seconds left the share is 0.5, so (0, 20, 0) moves half way to (100, 0, 0) and
    // lands on (50, 10, 0).
    homing->Steer(0.0f);
    EXPECT_FLOAT_EQ(system->particles()[0].position.x, 50.0f);
    EXPECT_FLOAT_EQ(system->particles()[0].position.y, 10.0f);
}

TEST_F(RewardFlightTest, TheEndIsReportedOnceWhenTheLastParticleIsGone) {
    int ended = 0;
    homing->ED_OnPlayEnd.Add([&] { ++ended; });
    homing->Play({0, 0, 0}, target, 10);
    // Emission lasts 1 second and a particle lives 1.2, so the last one goes at about 2.2 seconds.
    // The checks at 1, 3 and 4 seconds fall before the end, after it, and late enough to catch a
    // repeat.
    AdvanceSeconds(1.0);
    EXPECT_EQ(ended, 0);
    AdvanceSeconds(2.0);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(homing->ED_OnPlayEnd.empty()) << "the listeners are cleared";
    AdvanceSeconds(1.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(RewardFlightTest, AnEmitterThatNeverStartsReportsNothing) {
    int ended = 0;
    homing->ED_OnPlayEnd.Add([&] { ++ended; });
    AdvanceSeconds(3.0);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(homing->isAlive);
}

TEST_F(RewardFlightTest, ParticlesArriveAtTheTarget) {
    homing->Play({0, 0, 0}, target, 10);
    float closest = 1e9f;
    // isEmitting keeps the loop going while no particle exists yet; the limit of 200 frames ends
    // it if the flight doesn't.
    for (int i = 0; i < 200 && system->particleCount() + (system->isEmitting() ? 1 : 0) > 0; ++i) {
        StepFrames(1);
        // Only particles in their last 0.05 seconds count as arrivals. If none is seen that late,
        // closest keeps its huge start value and the check fails.
        for (const engine::Particle& q : system->particles())
            if (q.remainingLifetime < 0.05f)
                closest = std::min(closest, glm::length(q.position - target->position()));
    }
    EXPECT_LT(closest, 5.0f);
}

TEST_F(RewardFlightTest, ARectangleMarkerOfWidthOneSpansTwoUnits) {
    engine::GameObject* owner = engine::GameObject::Create("owner");
    // The width is laid off to both sides of the centre line, so 1 gives an edge of 2, while the
    // length of 3 is used as it is.
    auto corners = grove::DrawShape::RectangleVertices(owner->transform(), {0, 0, 0}, 3, 1);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_FLOAT_EQ(glm::length(corners[3] - corners[0]), 2.0f);
    EXPECT_FLOAT_EQ(glm::length(corners[1] - corners[0]), 3.0f);
    engine::GameObject* marker = grove::DrawShape::DrawRectangleArea(owner->transform(), {0, 0, 0}, 3, 1);
    EXPECT_EQ(marker->name(), "DetectionArea");
    EXPECT_EQ(marker->transform()->parent(), owner->transform());
    // Six indices are two triangles over the four corners. mf is static, so it is read after the
    // marker has been drawn.
    EXPECT_EQ(grove::DrawShape::mf->triangles().size(), 6u);
    EXPECT_EQ(grove::DrawShape::CircleVertices(owner->transform(), {0, 0, 0}, 2).size(), 100u);
    EXPECT_EQ(grove::DrawShape::SectorVertices(owner->transform(), {0, 0, 0}, 90, 2).size(), 99u);
}

}  // namespace
