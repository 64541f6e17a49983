/*
 * Draws a small scene through the software renderer into an SDL surface and judges the outline
 * component by counting green pixels in fixed screen regions. Outline adds the component to the
 * box, Draw steps a frame and renders, and Look or Green reads the surface that Draw left behind.
 * A new width reaches the materials on the next frame, so a frame has to pass before it can be
 * checked. The last tests look at materials, smoothed normals and the mesh registry without
 * rendering.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/ui/effects/OutlineToolManual.h"

namespace grove {
namespace {

using engine::Color;
using Mode = OutlineToolManual::Mode;

// A red box whose left half hides behind a blue wall, outlined in green, drawn by the software
// renderer at 540 x 960.
class OutlineToolManualTest : public testing::EngineFixture {
  protected:
    // The software renderer paints straight into surface, which is how Green can read the pixels
    // back. The 32 bit ARGB format is the one its shifts and masks expect.
    void SetUp() override {
        EngineFixture::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<engine::Renderer>(sdl);
        engine::Screen::SetSize(540, 960);
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->backgroundColor =
            Color::Black();
        // The wall ends at x = 0 and stands nearer to the camera than the box, so it covers the
        // left half. Neither colour contains green, so Green finds nothing until an outline is
        // drawn.
        Solid("Wall", {-1.5f, 0, 7}, {3, 6, 0.2f}, Color(0, 0, 1));
        box = Solid("Box", {0, 0, 10}, {2, 2, 2}, Color(1, 0, 0));
    }
    // renderer was built on sdl, and sdl draws into surface, so they are released in the reverse
    // order of their creation.
    void TearDown() override {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        EngineFixture::TearDown();
    }
    engine::MeshRenderer* Solid(const char* name, glm::vec3 at, glm::vec3 size, Color color) {
        auto material = engine::Material::Create(color);
        // Lighting would shade the colours and upset the fixed thresholds in Green.
        material->lit = false;
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), material);
    }
    OutlineToolManual* Outline(Mode mode) {
        engine::World::BuildScope scope;
        auto* outline = box->gameObject()->AddComponent<OutlineToolManual>();
        outline->renderers = {box};
        outline->SetOutlineMode(mode);
        outline->SetOutlineColor(Color(0, 1, 0));
        outline->SetOutlineWidth(6);
        return outline;
    }
    void Draw() {
        StepFrames(1);
        renderer->RenderFrame();
        if (const char* dir = std::getenv("GROVE_SCREENSHOT_DIR"))
            renderer->SaveScreenshot(std::string(dir) + "/outline-" + std::to_string(shots++) + ".png");
    }
    // Green pixels in a region.
    int Green(SDL_Rect r) const {
        int count = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            // pitch counts bytes, padding included, so the row offset is added to a byte pointer
            // before the cast to pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                y * surface->pitch);
            for (int x = r.x; x < r.x + r.w; ++x) {
                uint32_t p = row[x];
                count += ((p >> 8) & 0xff) > 150 && ((p >> 16) & 0xff) < 100 && (p & 0xff) < 100;
            }
        }
        return count;
    }
    // Regions on the screen: the box spans about x 178..362 around the centre (270, 480).
    struct Seen {
        bool ringInView, ringBehindWall, hiddenBody, visibleBody;
    };
    Seen Look() const {
        // Each ring strip is 3 by 60 pixels and must be more than a third green, which leaves room
        // for uneven edges. The strips lie just outside the box's sides at 178 and 362. The hidden
        // body needs half of its 2400 pixels and more, while a single green pixel counts for the
        // visible body.
        return {Green({364, 450, 3, 60}) > 60, Green({173, 450, 3, 60}) > 60,
                Green({200, 450, 40, 60}) > 1200, Green({300, 450, 40, 60}) > 0};
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    engine::MeshRenderer* box = nullptr;
    int shots = 0;
};

TEST_F(OutlineToolManualTest, EachModeDrawsItsRingAndSilhouette) {
    struct Case {
        Mode mode;
        bool ringInView, ringBehindWall, hiddenBody;
    } cases[] = {
        {Mode::OutlineAll, true, true, false},
        {Mode::None, true, true, false},
        {Mode::OutlineVisible, true, false, false},
        {Mode::OutlineHidden, false, true, false},
        {Mode::OutlineAndSilhouette, true, true, true},
        {Mode::SilhouetteOnly, false, false, true},
        {Mode::Null, false, false, false},
    };
    // The scene is drawn without an outline first, to show that the regions hold no green of their
    // own.
    Draw();
    Seen plain = Look();
    EXPECT_FALSE(plain.ringInView || plain.ringBehindWall || plain.hiddenBody || plain.visibleBody);
    OutlineToolManual* outline = Outline(Mode::OutlineAll);
    for (const Case& c : cases) {
        outline->SetOutlineMode(c.mode);
        Draw();
        Seen seen = Look();
        int mode = static_cast<int>(c.mode);
        EXPECT_EQ(seen.ringInView, c.ringInView) << "mode " << mode;
        EXPECT_EQ(seen.ringBehindWall, c.ringBehindWall) << "mode " << mode;
        EXPECT_EQ(seen.hiddenBody, c.hiddenBody) << "mode " << mode;
        EXPECT_FALSE(seen.visibleBody) << "mode " << mode << ": the box itself shows where it is seen";
    }
}

TEST_F(OutlineToolManualTest, WidthAndColourFollowTheProperties) {
    OutlineToolManual* outline = Outline(Mode::OutlineVisible);
    Draw();
    // Six pixels times 0.58 is about 3.5, which takes the edge from 362 to about 365, into this
    // strip but short of 368. A width of sixteen gives about 9 and reaches 371.
    EXPECT_GT(Green({364, 450, 3, 60}), 60);
    // A cube's corners push out diagonally, so its sides move by about 0.58 of the width.
    EXPECT_EQ(Green({368, 450, 3, 60}), 0) << "six pixels wide";
    outline->SetOutlineWidth(16);
    Draw();
    EXPECT_GT(Green({368, 450, 3, 60}), 60) << "sixteen pixels wide";
    outline->SetOutlineColor(Color(1, 0, 1));
    Draw();
    EXPECT_EQ(Green({364, 450, 3, 60}), 0) << "no longer green";
}

TEST_F(OutlineToolManualTest, PassesAreAddedOnceAndRemovedWhenDisabled) {
    OutlineToolManual* outline = Outline(Mode::OutlineAll);
    EXPECT_EQ(box->extraMaterials().size(), 2u);
    EXPECT_EQ(outline->outlineMaskMaterial->name, "OutlineMask (Instance)");
    EXPECT_EQ(outline->outlineFillMaterial->name, "OutlineFill (Instance)");
    outline->SetEnabled(false);
    EXPECT_TRUE(box->extraMaterials().empty());
    outline->SetEnabled(true);
    ASSERT_EQ(box->extraMaterials().size(), 2u);
    // Enabling again puts back the component's own material objects, with the mask before the
    // fill.
    EXPECT_EQ(box->extraMaterials()[0], outline->outlineMaskMaterial);
    EXPECT_EQ(box->extraMaterials()[1], outline->outlineFillMaterial);
}

TEST_F(OutlineToolManualTest, ThreeWidthChangesInAFrameUpdateTheMaterialsOnceOnTheNextFrame) {
    OutlineToolManual* outline = Outline(Mode::OutlineAll);
    StepFrames(1);
    outline->SetOutlineWidth(3);
    outline->SetOutlineWidth(4);
    outline->SetOutlineWidth(5);
    EXPECT_TRUE(outline->needsUpdate);
    // This is still the 6 that Outline set and the first frame applied.
    EXPECT_FLOAT_EQ(outline->outlineFillMaterial->outlineWidth, 6) << "not before the frame";
    StepFrames(1);
    EXPECT_FALSE(outline->needsUpdate);
    EXPECT_FLOAT_EQ(outline->outlineFillMaterial->outlineWidth, 5);
}

TEST_F(OutlineToolManualTest, SmoothedNormalsOfACubeAndOfOppositeFaces) {
    auto cube = engine::Mesh::Box({2, 2, 2});
    auto smooth = OutlineToolManual::SmoothNormals(*cube);
    ASSERT_EQ(smooth.size(), cube->vertices().size());
    for (size_t i = 0; i < smooth.size(); ++i) {
        // The box is centred on the origin, so the signs of a vertex give its corner. Vertex (1,
        // -1, 1) should get about (0.577, -0.577, 0.577), the normalised sum of the three face
        // normals that meet there.
        glm::vec3 corner = glm::normalize(glm::sign(cube->vertices()[i]));
        EXPECT_NEAR(glm::length(smooth[i] - corner), 0, 1e-5f) << i;
    }
    // Two triangles back to back at the same place: their normals cancel.
    engine::Mesh flat;
    // The second triangle uses the same points with the opposite winding, so the two normals are
    // +z and -z. Normalising their zero sum would divide by zero, and the result must be a plain
    // zero vector instead.
    flat.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    flat.SetTriangles({0, 1, 2, 3, 4, 5});
    for (const glm::vec3& n : OutlineToolManual::SmoothNormals(flat)) EXPECT_EQ(n, glm::vec3(0.0f));
    // The mesh under an outlined object gets them once, in its set 3.
    OutlineToolManual* outline = Outline(Mode::OutlineAll);
    EXPECT_EQ(box->mesh()->uv3().size(), box->mesh()->vertices().size());
    EXPECT_EQ(OutlineToolManual::registeredMeshes().count(box->mesh()), 1u);
    (void)outline;
}

}  // namespace
}  // namespace grove
