#pragma once
#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace engine {

class Texture;

// Draws the live particles of the ParticleSystem on its object in the world: one camera-facing
// square per particle, its size in world units, tinted by the particle's colour and sorted with
// the other triangles by depth.
class ParticleRenderer : public Drawable {
  public:
    ENGINE_CLONEABLE(ParticleRenderer)
    ParticleRenderer() = default;

    // The picture of one particle; none draws a soft round dot.
    std::shared_ptr<Texture> texture;
    Color tint = Color::White();

    void Draw(WorldPass& pass) override;
    // Particles drawn by the last Draw (for tests).
    int lastDrawn() const { return lastDrawn_; }

  private:
    int lastDrawn_ = 0;
};

}  // namespace engine
