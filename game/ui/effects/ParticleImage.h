#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {
class ParticleSystem;
struct Sprite;
}  // namespace engine

namespace grove {

// Draws the live particles of the emitter on its object in the interface: one sprite quad per
// particle, its size in canvas units, tinted by the particle's colour. The emitter simulates in
// its local space, which is this element's space.
class ParticleImage : public engine::Graphic {
  public:
    ENGINE_CLONEABLE(ParticleImage)
    ParticleImage() { raycastTarget = false; }
    ParticleImage(const ParticleImage& other) : engine::Graphic(other), sprite_(other.sprite_) {}

    const std::shared_ptr<engine::Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) { sprite_ = std::move(sprite); }

    void Populate(engine::UIMesh& mesh, const engine::UIDrawContext& context) override;

  private:
    std::shared_ptr<engine::Sprite> sprite_;
};

}  // namespace grove
