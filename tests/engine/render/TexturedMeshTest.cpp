/*
 * Checks that a texture is spread over a mesh by its UV coordinates, with and without tiling.
 * Setup makes a camera at its default pose and a picture with four coloured quadrants; each test
 * adds a square that uses it, steps a frame, draws, and then projects world points to the screen
 * to read the pixels there. The frame step and the draw have to come before any reading.
 */
#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"

namespace grove::testing {
namespace {

using engine::Color;

// Faces whose corners sample different texels show the texture across them.
class TexturedMeshTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>()->backgroundColor = Color::Black();
        // Four quadrants: red, green (top); blue, yellow (bottom).
        picture = engine::Texture::Blank(64, 64);
        engine::Painter p(*picture);
        p.FillRect(0, 0, 32, 32, Color(1, 0, 0));
        p.FillRect(32, 0, 32, 32, Color(0, 1, 0));
        p.FillRect(0, 32, 32, 32, Color(0, 0, 1));
        p.FillRect(32, 32, 32, 32, Color(1, 1, 0));
        // Without filtering, texels of neighbouring quadrants are not mixed at the borders.
        picture->SetLinearFilter(false);
    }
    // A square facing the camera, 4 units wide, with the texture once across it (v down).
    engine::MeshRenderer* Square(glm::vec3 at, glm::vec2 tiling = {1, 1}) {
        auto mesh = std::make_shared<engine::Mesh>("square");
        mesh->SetVertices({{-2, 2, 0}, {2, 2, 0}, {2, -2, 0}, {-2, -2, 0}});
        // Both triangles run clockwise as the camera sees them, which makes them front faces; the
        // other direction would be culled.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        // v is 0 at the upper corners, so the top rows of the picture land on the top of the
        // square.
        mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        auto material = engine::Material::Create(Color::White());
        material->lit = false;
        material->texture = picture;
        material->tiling = tiling;
        auto* go = engine::GameObject::Create("Square");
        go->transform()->SetPosition(at);
        return go->AddComponent<engine::MeshRenderer>(mesh, material);
    }
    // Needs a main camera and a finished draw; the projected position is cut down to whole pixels.
    Rgba At(glm::vec3 world) const {
        glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static bool Near(Rgba p, int r, int g, int b) {
        return std::abs(p.r - r) < 40 && std::abs(p.g - g) < 40 && std::abs(p.b - b) < 40;
    }
    std::shared_ptr<engine::Texture> picture;
};

TEST_F(TexturedMeshTest, EachCornerOfTheSquareShowsItsQuadrantOfTheTexture) {
    Square({0, 0, 10});
    StepFrames(1);
    Draw();
    // The picture is saved for viewing only when the variable is set, and the result of saving
    // does not affect the test.
    if (const char* dir = std::getenv("GROVE_SCREENSHOT_DIR"))
        renderer->SaveScreenshot(std::string(dir) + "/textured-mesh.png");
    // The square spans -2 to 2, so points at 1 and -1 are the middles of the quadrants, far from
    // any border.
    struct Case {
        glm::vec3 world;
        int r, g, b;
    } cases[] = {{{-1, 1, 10}, 255, 0, 0},
                 {{1, 1, 10}, 0, 255, 0},
                 {{-1, -1, 10}, 0, 0, 255},
                 {{1, -1, 10}, 255, 255, 0}};
    for (const Case& c : cases) {
        Rgba p = At(c.world);
        EXPECT_TRUE(Near(p, c.r, c.g, c.b))
            << c.world.x << "," << c.world.y << ": " << p.r << " " << p.g << " " << p.b;
    }
}

TEST_F(TexturedMeshTest, TilingRepeatsTheTextureAcrossTheFace) {
    Square({0, 0, 10}, {2, 2});
    StepFrames(1);
    Draw();
    // Twice across: the square's top-left quarter holds the whole picture again.
    EXPECT_TRUE(Near(At({-1.5f, 1.5f, 10}), 255, 0, 0));
    // Here u is 1.5 / 4 * 2 = 0.75 and v is 0.5 / 4 * 2 = 0.25, the upper right quadrant.
    EXPECT_TRUE(Near(At({-0.5f, 1.5f, 10}), 0, 255, 0));
    // u becomes 2.5 / 4 * 2 = 1.25, which wraps to 0.25 and shows red again.
    EXPECT_TRUE(Near(At({0.5f, 1.5f, 10}), 255, 0, 0));
    EXPECT_TRUE(Near(At({-0.5f, 0.5f, 10}), 255, 255, 0));
}

}  // namespace
}  // namespace grove::testing
