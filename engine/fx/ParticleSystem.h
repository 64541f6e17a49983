#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/InstanceList.h"

namespace engine {

// One live particle. Game code may read and write every field between frames (steering);
// position and velocity are in the system's simulation space.
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float remainingLifetime = 0;
    float startLifetime = 0;
    glm::vec4 startColor{1};
    glm::vec4 color{1};
    float startSize = 1;
    float size = 1;
    // 0 when born, 1 when it dies.
    float age01() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Point, Sphere, Hemisphere, Circle, Box, Cone };

struct ParticleMainSettings {
    float duration = 5;
    bool loop = true;
    bool prewarm = false;     // a looping system starts as if it had run one duration
    bool playOnAwake = true;  // plays whenever the object becomes active
    float startDelay = 0;
    glm::vec2 startLifetime{5, 5};  // min, max (seconds)
    glm::vec2 startSpeed{5, 5};
    glm::vec2 startSize{1, 1};
    glm::vec4 startColor{1};
    float gravityModifier = 0;  // times the physics gravity
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    float simulationSpeed = 1;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 1;
};

struct ParticleEmissionSettings {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
};

// Where particles are born (in the local frame; circles and cones lie in the x-y plane and
// cones and boxes emit along +z; the others emit outwards).
struct ParticleShapeSettings {
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;  // cone opening, degrees
    glm::vec3 boxSize{1};
    bool randomDirection = false;
};

struct ParticleLifetimeSettings {
    bool colorOverLifetime = false;
    glm::vec4 colorFrom{1}, colorTo{1};  // multiplies the start colour, blended over the life
    AnimationCurve sizeOverLifetime;  // empty: the size stays; else multiplies the start size by curve(age)
};

// A particle emitter simulated on the CPU every LateUpdate; the renderer draws `particles()`.
class ParticleSystem : public Behaviour, public InstanceList<ParticleSystem> {
  public:
    ENGINE_CLONEABLE(ParticleSystem)

    ParticleMainSettings main;
    ParticleEmissionSettings emission;
    ParticleShapeSettings shape;
    ParticleLifetimeSettings lifetime;

    // Starts emitting from the beginning of a cycle (no effect while already playing).
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits at once, playing or not (up to maxParticles).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Emitting or with particles left.
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    std::vector<Particle>& particles() { return particles_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Runs the system for dt seconds (LateUpdate does this with the frame time).
    void Simulate(float dt);

    // Some enabled system is emitting or has particles left (something on screen moves fast).
    static bool AnyAlive();

    ~ParticleSystem() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void Spawn();
    void RunEmission(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    float pending_ = 0;       // fraction of a particle owed by the rate
    bool freshCycle_ = true;  // bursts at the cycle's start still due
};

}  // namespace engine
