#pragma once
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/settings/DeviceQualityUtils.h"

namespace engine {
class GroundDecal;
class ParticleSystem;
}  // namespace engine

namespace grove {

// Makes the world draw at the quality in force: Low drops the objects' ground shadows and keeps a
// quarter of the particles, Middle keeps the shadows and 60 % of the particles, Best draws all.
// Objects that appear later (new trees, drops, bursts) are caught before they are drawn.
class RenderQuality : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(RenderQuality)
    RenderQuality() = default;
    // A copy starts with nothing changed.
    RenderQuality(const RenderQuality& other) : engine::Behaviour(other) {}

    static constexpr const char* kShadowName = "Shadow";

    static float ParticleShare(DeviceQualityUtils::QualityType quality);
    static bool DrawsShadows(DeviceQualityUtils::QualityType quality);

    // Reads the quality in force again (after the player chose one) and applies it everywhere.
    void Refresh();
    DeviceQualityUtils::QualityType quality() const { return quality_; }

    static RenderQuality* Current() { return sCurrent.get(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void ApplyShadows();
    void ApplyParticles();
    void Restore();
    // A particle system's own values and the scaled ones last written over them.
    struct Original {
        engine::Ref<engine::ParticleSystem> system;
        int maxParticles;
        float rate;
        int appliedMax;
        float appliedRate;
    };
    DeviceQualityUtils::QualityType quality_ = DeviceQualityUtils::QualityType::Best;
    std::vector<engine::Ref<engine::GroundDecal>> hidden_;
    std::map<int, Original> particles_;
    double nextParticleSweep_ = 0;
    static inline engine::Ref<RenderQuality> sCurrent{};
};

}  // namespace grove
