#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"

namespace grove::testing {
namespace {

using engine::Color;

// Faces that sample a single texel of their texture (palette meshes) draw as that colour.
class PaletteMeshTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>()->backgroundColor = Color::Black();
        // Blue on the left half, red on the right (the software rasteriser wants whole texels).
        palette = engine::Texture::Blank(64, 8);
        engine::Painter p(*palette);
        p.FillRect(0, 0, 32, 8, Color(0, 0, 1));
        p.FillRect(32, 0, 32, 8, Color(1, 0, 0));
        palette->SetLinearFilter(false);
    }
    // A box in front of the camera whose every corner samples `uv`.
    engine::MeshRenderer* Box(glm::vec3 at, glm::vec2 uv, Color tint) {
        auto mesh = engine::Mesh::Box(glm::vec3(2));
        mesh->SetFaceColors({});
        mesh->SetUVs(std::vector<glm::vec2>(mesh->vertices().size(), uv));
        auto material = engine::Material::Create(tint);
        material->lit = false;
        material->texture = palette;
        auto* go = engine::GameObject::Create("Box");
        go->transform()->SetPosition(at);
        return go->AddComponent<engine::MeshRenderer>(mesh, material);
    }
    // A plain box of one colour, without a texture.
    void PlainBox(glm::vec3 at) {
        auto material = engine::Material::Create(Color(0, 1, 0));
        material->lit = false;
        auto* go = engine::GameObject::Create("Plain");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(glm::vec3(1)), material);
    }
    std::shared_ptr<engine::Texture> palette;
};

TEST_F(PaletteMeshTest, AFaceInOneTexelTakesItsColourTimesTheMaterial) {
    Box({-1.5f, 0, 8}, {0.75f, 0.5f}, Color(1, 1, 1));
    Box({1.5f, 0, 8}, {0.25f, 0.5f}, Color(1, 1, 1, 1) * Color(0.5f, 1, 1));
    PlainBox({0, 2, 6});
    StepFrames(1);
    Draw();
    glm::vec3 left = engine::Camera::main()->WorldToScreenPoint({-1.5f, 0, 7});
    glm::vec3 right = engine::Camera::main()->WorldToScreenPoint({1.5f, 0, 7});
    Rgba l = Pixel(static_cast<int>(left.x), static_cast<int>(left.y));
    Rgba r = Pixel(static_cast<int>(right.x), static_cast<int>(right.y));
    EXPECT_EQ(l.r, 255);
    EXPECT_EQ(l.b, 0);
    EXPECT_EQ(r.r, 0);
    EXPECT_EQ(r.b, 255);
    // All three are plain colour now, so they go out in one call.
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
}

TEST_F(PaletteMeshTest, AFaceAcrossTexelsStaysTextured) {
    PlainBox({0, 2, 6});
    auto* spanning = Box({1.5f, 0, 8}, {0.25f, 0.5f}, Color(1, 1, 1));
    std::vector<glm::vec2> uvs(spanning->mesh()->vertices().size());
    for (size_t i = 0; i < uvs.size(); ++i) uvs[i] = {(i % 4 == 1 || i % 4 == 2) ? 0.9f : 0.1f, 0.5f};
    spanning->mesh()->SetUVs(uvs);
    StepFrames(1);
    Draw();
    // The plain box and the textured one cannot share a call.
    EXPECT_GE(renderer->lastFrame().drawCalls, 2);
}

}  // namespace
}  // namespace grove::testing
