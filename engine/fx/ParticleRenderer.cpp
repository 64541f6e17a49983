/*
 * Turns each particle into a square facing the screen: its centre is moved into camera space,
 * culled by depth, projected to pixels and handed to the world pass with a size that shrinks with
 * distance.
 */
#include "engine/fx/ParticleRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/WorldPass.h"

namespace engine {
namespace {

// A white disc whose edge fades out, shared by every renderer without a texture of its own.
Texture* Dot() {
    // Built on the first call and kept for the rest of the program.
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int kSize = 32;
        auto t = Texture::Blank(kSize, kSize, "particle-dot");
        Painter p(*t);
        p.SoftCircle(kSize * 0.5f, kSize * 0.5f, kSize * 0.5f, Color::White(), 0.55f);
        return t;
    }();
    return dot.get();
}

}  // namespace

void ParticleRenderer::Draw(WorldPass& pass) {
    // Reset before the early returns, so a skipped draw reports 0.
    lastDrawn_ = 0;
    ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return;
    const CameraView& view = pass.view();
    if (!((view.cullingMask >> gameObject()->layer()) & 1)) return;
    Texture* picture = texture ? texture.get() : Dot();
    bool local = system->main.simulationSpace == ParticleSimulationSpace::Local;
    glm::mat4 toCamera = local ? view.view * transform()->localToWorldMatrix() : view.view;
    // Only the x scale counts, since a particle has a single size.
    float scale = local ? transform()->lossyScale().x : 1.0f;
    // Pixels covered by one unit at depth 1. A height of 1080 and tanHalfY of 0.5 give 1080, so
    // size 0.1 at depth 10 is 10.8 pixels wide.
    float pixelsPerUnit = view.pixels.h * 0.5f / view.tanHalfY;
    for (const Particle& particle : system->particles()) {
        glm::vec3 c(toCamera * glm::vec4(particle.position, 1.0f));
        if (c.z < view.nearClip || c.z > view.farClip) continue;
        float side = std::abs(particle.size * scale) * pixelsPerUnit / c.z;
        if (side < 0.5f) continue;
        glm::vec2 centre = view.Project(c);
        Color color{particle.color.r * tint.r, particle.color.g * tint.g, particle.color.b * tint.b,
                    particle.color.a * tint.a};
        pass.AddScreenRect({centre.x - side * 0.5f, centre.y - side * 0.5f, side, side}, {0, 0, 1, 1}, color,
                           sortingOrder(), c.z, picture);
        ++lastDrawn_;
    }
}

}  // namespace engine
