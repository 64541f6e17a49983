#pragma once
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/Delegates.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace grove {

// Steers the particles of the emitter on its object to a target during the last f_Time seconds
// of their lives, ticks the haptics as they arrive, and reports once when the emitter is done.
class ParticleSystemTarget : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(ParticleSystemTarget)
    ParticleSystemTarget() = default;
    // A copy starts with no listeners and its own emitter.
    ParticleSystemTarget(const ParticleSystemTarget& other);

    static constexpr int kMaxParticles = 500;

    float f_Time = 0.8f;
    float Speed = 1.0f;
    float SpeedSmoothness = 1.0f;
    engine::Ref<engine::Transform> Target;
    bool needFinishSound = false;
    bool needFinishVibrate = false;
    ED_Void ED_OnPlayEnd;
    engine::Ref<engine::ParticleSystem> currentParticleSystem;
    float finishSoundPlayTime = 999.0f;
    bool isAlive = false;

    // Plays "gold_get", moves the emitter to `start` and emits `count` particles over a second
    // (at most 500 alive) that home in on `end`.
    void Play(glm::vec3 start, engine::Transform* end, int count);

    // How far a particle with `remaining` seconds left moves toward the target this frame.
    float Pull(float remaining) const;
    // One frame of homing and of the end check.
    void Steer(float deltaTime);

    void Awake() override;
    void LateUpdate() override;
    void RemapRefs(const engine::CloneMap& map) override;

  protected:
    // Real seconds between two arrival ticks.
    virtual float TickInterval() const { return 0.01f; }
    void PlayTowards(engine::Transform* end);
};

}  // namespace grove
