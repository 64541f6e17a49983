#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Object.h"
#include "game/base/Delegates.h"
#include "game/ui/UITool.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

namespace grove {

class ParticleSystemTarget;

// A burst of reward particles flying from where the reward was to its counter ("pos"); the panel
// closes itself when the last particle has arrived.
class ParticleFly : public UITool {
  public:
    ENGINE_CLONEABLE(ParticleFly)
    ParticleFly() = default;
    // A copy starts with no end listeners.
    ParticleFly(const ParticleFly& other)
        : UITool(other), StartPoint(other.StartPoint), GoldCount(other.GoldCount) {}

    // Where reward flights open: the permanent panels' layer, so a flight reaches its counter
    // behind an open window instead of crossing it.
    static constexpr const char* kLayer = "UICanva/Canvas";

    glm::vec3 StartPoint{0.0f};
    int GoldCount = 0;
    // Set for big-number rewards; nothing depends on it.
    bool b_LargeNumber = false;
    ED_Void ED_OnEnd;
    engine::Ref<engine::Transform> tran_target;
    engine::Ref<ParticleSystemTarget> particle;

    void SuperOnAwake() override;
    void SuperOnStart() override;
    void Fly();
    void SetTexture(std::shared_ptr<engine::Texture> texture);
    void OnPlayEnd();
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove
