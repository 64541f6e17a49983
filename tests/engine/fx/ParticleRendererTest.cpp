/*
 * Draws a burst of red particles, with or without a blue wall, and judges the result by counting
 * red pixels in a fixed region. The setup gives a black background, so neither the background nor
 * the wall can pass as red. Objects are placed first, then Draw makes the picture, and the pixel
 * count and the renderer's own lastDrawn count are read after it.
 */
#include "../render/RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace grove::testing {
namespace {

using engine::Color;

// Particle systems in the world pass: camera-facing dots in their colour, sorted by depth with
// the meshes around them.
class ParticleRendererTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->backgroundColor =
            Color::Black();
    }
    // A still burst of red particles around `at`.
    engine::ParticleRenderer* Burst(glm::vec3 at) {
        auto* go = engine::GameObject::Create("Burst");
        go->transform()->SetPosition(at);
        auto* system = go->AddComponent<engine::ParticleSystem>();
        // Neither awake playback nor the default emission may add particles, because the tests
        // expect the 40 from Emit and no others.
        system->main.playOnAwake = false;
        // Without speed the particles stay within 0.5 of the centre, well clear of both wall
        // positions.
        system->main.startSpeed = {0, 0};
        system->main.startSize = {0.6f, 0.6f};
        system->main.startLifetime = {10, 10};
        system->main.startColor = {1, 0, 0, 1};
        system->shape.shape = engine::ParticleShape::Sphere;
        system->shape.radius = 0.5f;
        // Clears whatever is alive before Emit. The start values are set above because new
        // particles take them at birth.
        system->Stop(true);
        system->Emit(40);
        return go->AddComponent<engine::ParticleRenderer>();
    }
    engine::GameObject* Wall(glm::vec3 at) {
        auto material = engine::Material::Create(Color(0, 0, 1));
        // Unlit, so the wall shows its plain blue whatever the lighting.
        material->lit = false;
        auto* go = engine::GameObject::Create("Wall");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::MeshRenderer>(engine::Mesh::Box({6, 6, 0.2f}), material);
        return go;
    }
    int Red() const {
        return Count({170, 380, 200, 200}, [](Rgba p) { return p.r > 150 && p.g < 80 && p.b < 80; });
    }
};

TEST_F(ParticleRendererTest, LiveParticlesAreDrawnInTheirColour) {
    auto* burst = Burst({0, 0, 10});
    Draw();
    EXPECT_EQ(burst->lastDrawn(), 40);
    EXPECT_GT(Red(), 200);
}

TEST_F(ParticleRendererTest, AWallInFrontHidesThemAndOneBehindDoesNot) {
    Burst({0, 0, 10});
    // The wall is 0.2 thick, so at z = 7 it ends at 7.1, before the nearest particles at about
    // 9.5. At z = 14 it begins at 13.9, behind them all.
    engine::GameObject* wall = Wall({0, 0, 7});
    Draw();
    EXPECT_EQ(Red(), 0) << "behind the wall";
    wall->transform()->SetPosition({0, 0, 14});
    Draw();
    EXPECT_GT(Red(), 200) << "in front of the wall";
}

TEST_F(ParticleRendererTest, NothingIsDrawnOnceTheParticlesHaveDied) {
    auto* burst = Burst({0, 0, 10});
    // Eleven seconds outlast the lifetime of 10, so the whole burst is dead before the picture is
    // made.
    burst->gameObject()->GetComponent<engine::ParticleSystem>()->Simulate(11);
    Draw();
    EXPECT_EQ(burst->lastDrawn(), 0);
    EXPECT_EQ(Red(), 0);
}

}  // namespace
}  // namespace grove::testing
