/*
 * Rebuilds the interface mesh from the emitter's current particles on each Populate call, leaving
 * it empty when there is no emitter or no particle.
 */
#include "game/ui/effects/ParticleImage.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace grove {

void ParticleImage::Populate(engine::UIMesh& mesh, const engine::UIDrawContext&) {
    mesh.Clear();
    engine::ParticleSystem* system = gameObject()->GetComponent<engine::ParticleSystem>();
    if (!system || system->particles().empty()) return;
    glm::vec4 uv{0, 0, 1, 1};
    if (sprite_ && sprite_->texture) {
        mesh.texture = sprite_->texture.get();
        uv = sprite_->uv();
    }
    engine::Color base = drawColor();
    for (const engine::Particle& p : system->particles()) {
        // The position is the quad's centre: size 10 at (3, 4) gives a corner at (-2, -1) and
        // sides of 10.
        float half = 0.5f * p.size;
        engine::Color c{base.r * p.color.r, base.g * p.color.g, base.b * p.color.b, base.a * p.color.a};
        mesh.AddQuad({p.position.x - half, p.position.y - half, p.size, p.size}, uv, c);
    }
}

}  // namespace grove
