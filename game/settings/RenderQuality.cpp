#include "game/settings/RenderQuality.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace grove {
namespace {
// Seconds of real time between looks for new particle systems (they are few and long-lived).
constexpr double kParticleSweep = 0.5;
}  // namespace

float RenderQuality::ParticleShare(DeviceQualityUtils::QualityType quality) {
    switch (quality) {
        case DeviceQualityUtils::QualityType::Low:
            return 0.25f;
        case DeviceQualityUtils::QualityType::Middle:
            return 0.6f;
        case DeviceQualityUtils::QualityType::Best:
            break;
    }
    return 1.0f;
}

bool RenderQuality::DrawsShadows(DeviceQualityUtils::QualityType quality) {
    return quality != DeviceQualityUtils::QualityType::Low;
}

void RenderQuality::Awake() {
    sCurrent = this;
    quality_ = DeviceQualityUtils::Current();
}

void RenderQuality::OnDestroy() {
    Restore();
    if (sCurrent.get() == this) sCurrent.Reset();
}

void RenderQuality::Refresh() {
    quality_ = DeviceQualityUtils::Current();
    if (DrawsShadows(quality_)) {
        for (auto& ref : hidden_)
            if (engine::GroundDecal* decal = ref.get()) decal->SetEnabled(true);
        hidden_.clear();
    }
    nextParticleSweep_ = 0;
    ApplyShadows();
    ApplyParticles();
}

void RenderQuality::LateUpdate() {
    ApplyShadows();
    if (static_cast<double>(engine::Time::realtimeSinceStartup()) >= nextParticleSweep_) ApplyParticles();
}

void RenderQuality::ApplyShadows() {
    if (DrawsShadows(quality_)) return;
    // A copy: switching a drawable off takes it out of the list.
    std::vector<engine::Drawable*> drawables = engine::Drawable::all();
    for (engine::Drawable* d : drawables) {
        auto* decal = dynamic_cast<engine::GroundDecal*>(d);
        if (!decal || decal->gameObject()->name() != kShadowName) continue;
        decal->SetEnabled(false);
        hidden_.emplace_back(decal);
    }
}

void RenderQuality::ApplyParticles() {
    nextParticleSweep_ = static_cast<double>(engine::Time::realtimeSinceStartup()) + kParticleSweep;
    float share = ParticleShare(quality_);
    for (engine::ParticleSystem* system : engine::ParticleSystem::All()) {
        // Those of the loaded scenes, switched on or not (searching the scenes cost more).
        if (!system->gameObject() || !system->gameObject()->scene()) continue;
        const int max = system->main.maxParticles;
        const float rate = system->emission.rateOverTime;
        Original& o = particles_.try_emplace(system->GetInstanceID(), Original{system, max, rate, max, rate})
                          .first->second;
        // A value the game set since the last sweep is the system's own now, and is what gets scaled.
        if (max != o.appliedMax) o.maxParticles = max;
        if (rate != o.appliedRate) o.rate = rate;
        o.appliedMax = system->main.maxParticles =
            std::max(1, static_cast<int>(std::lround(o.maxParticles * share)));
        o.appliedRate = system->emission.rateOverTime = o.rate * share;
    }
    std::erase_if(particles_, [](const auto& entry) { return !entry.second.system; });
}

void RenderQuality::Restore() {
    for (auto& ref : hidden_)
        if (engine::GroundDecal* decal = ref.get()) decal->SetEnabled(true);
    hidden_.clear();
    for (auto& [id, o] : particles_)
        if (engine::ParticleSystem* system = o.system.get()) {
            // What the game set after the last sweep stays.
            if (system->main.maxParticles == o.appliedMax) system->main.maxParticles = o.maxParticles;
            if (system->emission.rateOverTime == o.appliedRate) system->emission.rateOverTime = o.rate;
        }
    particles_.clear();
}

}  // namespace grove
