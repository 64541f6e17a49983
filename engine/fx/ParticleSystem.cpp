/*
 * Moves, ages and emits one emitter's particles on the CPU. Each LateUpdate passes the frame time
 * to Simulate, which advances the particles already alive, lets RunEmission turn elapsed time into
 * Emit and Spawn calls, and then applies colour and size over lifetime. Play rewinds the cycle
 * state that RunEmission carries from step to step; Emit needs no Play. OnEnable, OnDisable and
 * the destructor keep the static list of enabled systems that AnyAlive searches.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

// A prewarm runs one duration in steps of this length.
constexpr float kPrewarmStep = 1.0f / 30;
// At most this many cycles are emitted per simulation step, so a huge step cannot stall.
constexpr int kMaxCyclesPerStep = 8;

// Sorts the two ends, so a range written backwards still works: (5, 2) draws between 2 and 5.
float Between(const glm::vec2& range) {
    return Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

glm::vec3 InUnitSphere() {
    for (;;) {
        glm::vec3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1) return v;
    }
}

glm::vec3 UnitDirection() {
    for (;;) {
        glm::vec3 v = InUnitSphere();
        float len = glm::length(v);
        if (len > 1e-3f) return v / len;
    }
}

glm::vec2 InUnitDisc() {
    for (;;) {
        glm::vec2 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1) return v;
    }
}

// A point at the centre has no outward direction and gets a random one, as happens when the radius
// is 0.
glm::vec3 Outward(const glm::vec3& p) {
    float len = glm::length(p);
    return len > 1e-5f ? p / len : UnitDirection();
}

}  // namespace

namespace {
// The enabled systems.
std::vector<ParticleSystem*>& Enabled() {
    static std::vector<ParticleSystem*> list;
    return list;
}
void Unlist(ParticleSystem* system) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), system), list.end());
}
}  // namespace

bool ParticleSystem::AnyAlive() {
    for (ParticleSystem* system : Enabled())
        if (system->IsAlive()) return true;
    return false;
}

ParticleSystem::~ParticleSystem() {
    Unlist(this);
}

void ParticleSystem::OnDisable() {
    Unlist(this);
}

void ParticleSystem::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
    if (main.playOnAwake) {
        // Gets past Play's early return, so enabling restarts the cycle even if it was running;
        // live particles stay.
        playing_ = false;
        Play();
    }
}

void ParticleSystem::LateUpdate() {
    Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    pending_ = 0;
    freshCycle_ = true;
    delayLeft_ = std::max(0.0f, main.startDelay);
    if (main.prewarm && main.loop && main.duration > 0) {
        delayLeft_ = 0;
        // Simulate emits only because playing_ and emitting_ are already set. The min trims the
        // last step so that the steps add up to one duration.
        for (float t = 0; t < main.duration; t += kPrewarmStep)
            Simulate(std::min(kPrewarmStep, main.duration - t));
    }
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // The cap is tested before each spawn and the excess is dropped: with 995 alive and a maximum
    // of 1000, Emit(10) adds 5.
    for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    glm::vec3 pos(0), dir(0, 0, 1);
    switch (shape.shape) {
        case ParticleShape::Point:
            dir = UnitDirection();
            break;
        case ParticleShape::Sphere:
            pos = InUnitSphere() * shape.radius;
            dir = Outward(pos);
            break;
        case ParticleShape::Hemisphere:
            pos = InUnitSphere() * shape.radius;
            pos.z = std::abs(pos.z);
            dir = Outward(pos);
            break;
        case ParticleShape::Circle: {
            glm::vec2 d = InUnitDisc();
            pos = glm::vec3(d * shape.radius, 0);
            dir = Outward(pos);
            break;
        }
        case ParticleShape::Box:
            pos = glm::vec3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f),
                            Random::Range(-0.5f, 0.5f)) *
                  shape.boxSize;
            break;
        case ParticleShape::Cone: {
            glm::vec2 d = InUnitDisc();
            pos = glm::vec3(d * shape.radius, 0);
            // The farther out on the base, the more the direction leans out, up to the cone angle.
            float lean = std::sin(glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)));
            // Uses d before the radius scales it, so a wide base spreads directions no more than a
            // narrow one.
            dir = glm::normalize(glm::vec3(d * lean, 1));
            break;
        }
    }
    if (shape.randomDirection) dir = UnitDirection();
    Particle p;
    p.position = pos;
    p.velocity = dir * Between(main.startSpeed);
    if (main.simulationSpace == ParticleSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    // The floor keeps startLifetime above zero, so age01 can divide by it.
    p.startLifetime = p.remainingLifetime = std::max(1e-4f, Between(main.startLifetime));
    p.startColor = p.color = main.startColor;
    p.startSize = p.size = Between(main.startSize);
    particles_.push_back(p);
}

void ParticleSystem::RunEmission(float dt) {
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // The time left after the delay still emits: 0.1 s of delay and a 0.25 s step leave 0.15
        // s.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    const float duration = std::max(main.duration, 1e-3f);
    float from = time_;
    float to = time_ + dt;
    for (int cycle = 0; cycle < kMaxCyclesPerStep; ++cycle) {
        const float end = std::min(to, duration);
        if (emission.enabled) {
            // Carries the fraction over: at rate 10, a 0.25 s slice owes 2.5, so 2 are emitted and
            // 0.5 waits.
            pending_ += emission.rateOverTime * (end - from);
            int n = static_cast<int>(pending_);
            pending_ -= static_cast<float>(n);
            Emit(n);
            // A slice covers its end but not its start, so a burst on the boundary between two
            // steps fires once. The first slice of a cycle includes its start too, or a burst at
            // time 0 would never fire.
            for (const ParticleBurst& b : emission.bursts)
                if ((freshCycle_ ? b.time >= from : b.time > from) && b.time <= end) Emit(b.count);
        }
        freshCycle_ = false;
        if (to < duration) {
            time_ = to;
            return;
        }
        if (!main.loop) {
            time_ = duration;
            emitting_ = false;
            return;
        }
        // Carries the overshoot into the next cycle: with duration 5, a step from 4.9 to 5.2 goes
        // on as 0 to 0.2.
        to -= duration;
        from = 0;
        freshCycle_ = true;
        if (to <= 0) {
            time_ = 0;
            return;
        }
    }
    // Reached only when the cycle cap runs out; the rest of the step is dropped.
    time_ = 0;
}

void ParticleSystem::Simulate(float dt) {
    dt *= main.simulationSpeed;
    if (dt < 0) return;
    const glm::vec3 gravity = Physics::gravity() * main.gravityModifier;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    // Emission comes after ageing, so newborn particles do not lose lifetime for this step, and
    // before the pass below, so they get their colour and size at once.
    if (playing_ && emitting_) RunEmission(dt);
    if (lifetime.colorOverLifetime || !lifetime.sizeOverLifetime.empty()) {
        for (Particle& p : particles_) {
            const float age = p.age01();
            if (lifetime.colorOverLifetime)
                p.color = p.startColor * (lifetime.colorFrom + (lifetime.colorTo - lifetime.colorFrom) * age);
            if (!lifetime.sizeOverLifetime.empty())
                p.size = p.startSize * lifetime.sizeOverLifetime.Evaluate(age);
        }
    }
    // A system that does not loop counts as playing until its last particle dies; only then can
    // Play start it again.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
