/*
 * Starts an emitter and, after each frame's other updates, bends its particles toward the target
 * as they near the end of their lives. Play sets position and amounts and then goes through
 * PlayTowards, which sets the target and starts the emitter. Steer does the per-frame work and
 * keeps isAlive, so the end is reported on the change from alive to finished.
 */
#include "game/ui/effects/ParticleSystemTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "game/audio/SoundManager.h"
#include "game/base/SKUtils.h"

namespace grove {

ParticleSystemTarget::ParticleSystemTarget(const ParticleSystemTarget& other)
    : CommonInheritTool(other),
      f_Time(other.f_Time),
      Speed(other.Speed),
      SpeedSmoothness(other.SpeedSmoothness),
      Target(other.Target),
      needFinishSound(other.needFinishSound),
      needFinishVibrate(other.needFinishVibrate) {}

void ParticleSystemTarget::RemapRefs(const engine::CloneMap& map) {
    map.Remap(Target);
    map.Remap(currentParticleSystem);
}

void ParticleSystemTarget::Awake() {
    currentParticleSystem = gameObject()->GetComponent<engine::ParticleSystem>();
}

void ParticleSystemTarget::PlayTowards(engine::Transform* end) {
    engine::ParticleSystem* system = currentParticleSystem.get();
    if (!system) return;
    system->main.prewarm = true;
    Target = end;
    system->Play();
}

void ParticleSystemTarget::Play(glm::vec3 start, engine::Transform* end, int count) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("gold_get");
    transform()->SetPosition(start);
    if (engine::ParticleSystem* system = currentParticleSystem.get()) {
        // The cap limits how many live at once, not the rate: a count of 800 emits at 800 a second
        // with at most 500 alive.
        system->main.maxParticles = std::min(count, kMaxParticles);
        system->emission.rateOverTime = static_cast<float>(count);
    }
    PlayTowards(end);
}

// With the default settings, 0.3 seconds left means 0.5 seconds into the homing, so the particle
// covers half its gap this frame. Clamping to 1 stops it from overshooting the target.
float ParticleSystemTarget::Pull(float remaining) const {
    float into = std::max(0.0f, f_Time - remaining);
    return std::clamp(Speed * std::pow(into, SpeedSmoothness), 0.0f, 1.0f);
}

void ParticleSystemTarget::LateUpdate() {
    Steer(engine::Time::deltaTime());
}

void ParticleSystemTarget::Steer(float deltaTime) {
    engine::ParticleSystem* system = currentParticleSystem.get();
    if (!system) return;
    bool alive = system->IsAlive();
    if (alive) {
        isAlive = true;
        if (needFinishSound) finishSoundPlayTime -= deltaTime;
        engine::Transform* target = Target.get();
        if (target) {
            glm::vec3 point = target->position();
            // Particles simulated in local space store local positions, so the target's world
            // point must be converted before the two are mixed.
            if (system->main.simulationSpace == engine::ParticleSimulationSpace::Local)
                point = transform()->InverseTransformPoint(point);
            for (engine::Particle& p : system->particles()) {
                if (p.remainingLifetime > f_Time) continue;
                p.position += (point - p.position) * Pull(p.remainingLifetime);
                // Tracks the soonest arrival among the homing particles; the countdown above then
                // reaches zero about when that one dies.
                finishSoundPlayTime = std::min(finishSoundPlayTime, p.remainingLifetime);
            }
        }
        // CanClick comes last so it is asked just when a tick is due. If it refuses, the tick
        // stays due for the next frame; once played, 999 holds it off until another homing
        // particle lowers it.
        if (needFinishSound && finishSoundPlayTime <= 0 && SKUtils::CanClick("playSound", TickInterval())) {
            finishSoundPlayTime = 999.0f;
            SKUtils::TapticImpact(SKUtils::TapticImpactType::Light);
        }
        return;
    }
    // An emitter that was never seen alive reports nothing, and a finished one reports once.
    if (!isAlive) return;
    isAlive = false;
    // Cleared before the call so that a listener can start another flight and add itself again
    // without that new entry being wiped.
    ED_Void ended = ED_OnPlayEnd;
    ED_OnPlayEnd.Clear();
    ended.Invoke();
}

}  // namespace grove
