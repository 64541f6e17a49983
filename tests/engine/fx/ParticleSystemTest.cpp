/*
 * Drives one particle system through emission, playback and ageing, and checks its state after a
 * known amount of game time. The fixture turns the defaults into a one-second, non-looping system
 * whose particles live two seconds; the tests then change what they need before Play or Emit. Time
 * passes through StepFrames and AdvanceSeconds, and expected counts follow from rate, duration and
 * lifetime.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics.h"

namespace {

using grove::testing::EngineFixture;
using namespace engine;

class ParticleSystemTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        go = GameObject::Create("burst");
        ps = go->AddComponent<ParticleSystem>();
        // Passing true also removes live particles, so a test starts from zero whatever the
        // component did when it was added.
        ps->Stop(true);
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        ps->main.duration = 1;
        ps->main.startLifetime = {2, 2};
        ps->main.startSpeed = {1, 1};
    }
    GameObject* go = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, RateEmitsPerSecondUpToTheCap) {
    ps->emission.rateOverTime = 800;
    ps->main.maxParticles = 1000;
    ps->Play();
    // 800 per second for half a second is 400. None has died yet, as they live two seconds; the
    // tolerance of 1 allows for rounding at the frame edge.
    AdvanceSeconds(0.5);
    EXPECT_NEAR(ps->particleCount(), 400, 1);
    ps->Stop(true);
    ps->main.maxParticles = 500;
    ps->Play();
    // A full second would emit 800, so the cap of 500 is what holds the count.
    AdvanceSeconds(1.0);
    EXPECT_EQ(ps->particleCount(), 500) << "never more alive than the cap";
}

TEST_F(ParticleSystemTest, ABurstLivesOutItsParticlesThenIsNoLongerAlive) {
    ps->emission.rateOverTime = 0;
    // A burst is a time in the cycle and a count: 30 particles at time 0.
    ps->emission.bursts = {{0, 30}};
    ps->main.startLifetime = {0.5f, 0.5f};
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->IsAlive());
    // Past the 0.5 s lifetime but still inside the one-second duration, which separates having no
    // particles from being finished.
    AdvanceSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->IsAlive()) << "the particles are gone but the one-second cycle is not over";
    AdvanceSeconds(0.5);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0) << "a burst that does not loop fires once";
}

TEST_F(ParticleSystemTest, LoopingSystemsRepeatBurstsAndPrewarmStartsFull) {
    ps->main.loop = true;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 5}, {0.5f, 3}};
    ps->main.startLifetime = {10, 10};
    ps->Play();
    // The extra 0.1 s makes sure the burst at 2 s is included, and the lifetime of 10 keeps all
    // earlier particles in the count.
    AdvanceSeconds(2.1);
    EXPECT_EQ(ps->particleCount(), 5 * 3 + 3 * 2) << "bursts at 0, 0.5, 1, 1.5 and 2 s";
    ps->Stop(true);
    ps->emission.bursts.clear();
    ps->emission.rateOverTime = 10;
    // Prewarm acts inside Play: 10 per second over the one-second duration gives 10 particles with
    // no frame stepped.
    ps->main.prewarm = true;
    ps->Play();
    EXPECT_NEAR(ps->particleCount(), 10, 1) << "one duration of emission before the first frame";
}

TEST_F(ParticleSystemTest, GameCodeCanSteerParticles) {
    ps->main.startSpeed = {0, 0};
    ps->Emit(3);
    ASSERT_EQ(ps->particleCount(), 3);
    EXPECT_FALSE(ps->isPlaying()) << "Emit does not start the system";
    // A reference to the live particles, so the writes below steer the simulation itself.
    auto& parts = ps->particles();
    parts[0].position = {5, 5, 0};
    // One frame is 1/60 s, so 60 units per second moves it exactly one unit, from 5 to 6.
    parts[0].velocity = {60, 0, 0};
    // Shorter than one frame of about 0.017 s, so it dies in the next step and the red particle
    // moves from index 2 to index 1.
    parts[1].remainingLifetime = 0.01f;
    parts[2].color = {1, 0, 0, 1};
    StepFrames(1);
    ASSERT_EQ(ps->particleCount(), 2) << "the one whose life was cut short is gone";
    EXPECT_NEAR(ps->particles()[0].position.x, 6, 1e-4f);
    EXPECT_EQ(ps->particles()[1].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(ParticleSystemTest, GravityLifetimeCurvesAndSpaces) {
    ps->main.startSpeed = {0, 0};
    ps->main.gravityModifier = 1;
    ps->lifetime.colorOverLifetime = true;
    ps->lifetime.colorFrom = {1, 1, 1, 1};
    ps->lifetime.colorTo = {1, 1, 1, 0};
    // The curve runs over the share of life spent. After one of two seconds it gives a size of 2,
    // and the alpha fading from 1 to 0 is at 0.5.
    ps->lifetime.sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 3);
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    // A point shape adds no random offset, so the birth position can be compared exactly.
    ps->shape.shape = ParticleShape::Point;
    go->transform()->SetPosition({10, 0, 0});
    ps->Emit(1);
    EXPECT_EQ(ps->particles()[0].position, glm::vec3(10, 0, 0)) << "born at the emitter in world space";
    go->transform()->SetPosition({0, 0, 0});
    AdvanceSeconds(1.0);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, Physics::gravity().y, 0.05f);
    EXPECT_NEAR(p.position.x, 10, 1e-5f)
        << "world-space particles stay where they are when the emitter moves";
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
    EXPECT_NEAR(p.size, 2, 0.02f);
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysWhenTheObjectBecomesActive) {
    ps->main.playOnAwake = true;
    go->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
