/*
 * Draws small scenes through the whole renderer and checks the resulting pixels, covering depth
 * order, culling, clipping, lighting, sprites, decals, lines, render targets and screenshots. A
 * test builds a camera and objects, steps one frame, calls Draw and then reads the surface; later
 * changes to a scene need just another Draw. Most boxes and grounds are unlit on a black
 * background, so colours can be compared exactly. The camera's conversions between world and
 * screen are also checked, without drawing.
 */
#include <filesystem>

#include "PngPixels.h"
#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"

namespace grove::testing {
namespace {

using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;

class WorldRenderTest : public RenderFixture {
  protected:
    // The position is set before LookAt, because the viewing direction depends on where the camera
    // stands. Looking straight up or down is avoided by the callers, which shift the target
    // slightly.
    Camera* MakeCamera(glm::vec3 position, glm::vec3 target) {
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->SetPosition(position);
        go->transform()->LookAt(target);
        auto* cam = go->AddComponent<Camera>();
        cam->backgroundColor = Color::Black();
        return cam;
    }
    // Unlit unless asked otherwise, so the colour given is the colour expected on the screen. The
    // size is the full edge length: a box of 2 reaches 1 to each side.
    MeshRenderer* MakeBox(glm::vec3 position, glm::vec3 size, Color color, bool lit = false) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(position);
        auto mat = Material::Create(color);
        mat->lit = lit;
        return go->AddComponent<MeshRenderer>(Mesh::Box(size), mat);
    }
    // The centre 20x20 pixels.
    SDL_Rect Centre() const { return {surface->w / 2 - 10, surface->h / 2 - 10, 20, 20}; }
};

struct BoxCase {
    // Used as the test's name suffix, so it has to be a valid GoogleTest name.
    const char* name;
    float z;
    bool visible;
};

class BoxVisibility : public WorldRenderTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxVisibility, CubeCoversTheCentreOnlyInFrontOfTheCamera) {
    MakeCamera({0, 0, 0}, {0, 0, 1});
    MakeBox({0, 0, GetParam().z}, glm::vec3(2), Color(1, 0, 0));
    StepFrames(1);
    Draw();
    // The centre area has 20 x 20 = 400 pixels, so the box must either fill it completely or leave
    // no trace in it.
    int red = CountNear(Centre(), {255, 0, 0, 255});
    if (GetParam().visible)
        EXPECT_EQ(red, 400);
    else
        EXPECT_EQ(red, 0);
}

// At 1.35 the front face is just 0.35 from the camera while reaching 1 unit to each side. Such a
// box must not be dropped because its corners lie outside the picture.
INSTANTIATE_TEST_SUITE_P(Positions, BoxVisibility,
                         ::testing::Values(BoxCase{"Ahead", 6, true}, BoxCase{"Behind", -6, false},
                                           BoxCase{"BeyondFar", 2000, false},
                                           BoxCase{"CloserThanTheScreenEdges", 1.35f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldRenderTest, NearerBoxPaintsOverFartherWhateverTheOrder) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst);
        // Each pass starts with an empty scene; otherwise the boxes and the camera of the first
        // order would still be there in the second.
        engine::ResetEngineState();
        MakeCamera({0, 0, 0}, {0, 0, 1});
        // The small box's front is at z 4.5 and the big one's at 8. Seen from the camera they
        // reach 0.5 / 4.5 = 0.11 and 2 / 8 = 0.25 to each side, so red shows all round the blue.
        if (nearFirst) MakeBox({0, 0, 5}, glm::vec3(1), Color(0, 0, 1));
        MakeBox({0, 0, 10}, glm::vec3(4), Color(1, 0, 0));
        if (!nearFirst) MakeBox({0, 0, 5}, glm::vec3(1), Color(0, 0, 1));
        StepFrames(1);
        Draw();
        EXPECT_EQ(CountNear(Centre(), {0, 0, 255, 255}), 400);
        // Around the small box the big one shows.
        EXPECT_GT(CountNear({surface->w / 2 - 150, surface->h / 2 - 10, 40, 20}, {255, 0, 0, 255}), 700);
    }
}

TEST_F(WorldRenderTest, BackFacesAreCulledUnlessDoubleSided) {
    MakeCamera({0, 0, 0}, {0, 0, 1});
    auto mesh = std::make_shared<Mesh>();
    // Counter-clockwise as seen from the camera: a back face.
    mesh->SetVertices({{-2, -2, 5}, {2, -2, 5}, {0, 2, 5}});
    mesh->SetTriangles({0, 1, 2});
    auto mat = Material::Create(Color(0, 1, 0));
    mat->lit = false;
    GameObject* go = GameObject::Create("Tri");
    auto* mr = go->AddComponent<MeshRenderer>(mesh, mat);
    StepFrames(1);
    Draw();
    EXPECT_EQ(CountNear(Centre(), {0, 255, 0, 255}), 0);
    // The triangle itself is unchanged, so this flag alone must make it appear. No further frame
    // step is needed.
    mr->material().doubleSided = true;
    Draw();
    EXPECT_EQ(CountNear(Centre(), {0, 255, 0, 255}), 400);
}

TEST_F(WorldRenderTest, GroundReachingBehindTheCameraIsClippedAtTheNearPlane) {
    MakeCamera({0, 1, 0}, {0, 1, 1});
    auto mat = Material::Create(Color(0, 0.5f, 0));
    mat->lit = false;
    // The plane reaches 2000 units behind the camera as well as ahead. Corners behind it have a
    // negative depth and cannot be projected as they are, so the triangles have to be cut first.
    GameObject::Create("Ground")->AddComponent<MeshRenderer>(Mesh::Plane(4000), mat);
    StepFrames(1);
    Draw();
    int w = surface->w, h = surface->h;
    // Below the horizon the ground, above it the sky.
    EXPECT_EQ(CountNear({0, h - 100, w, 100}, {0, 128, 0, 255}, 4), w * 100);
    EXPECT_EQ(CountNear({0, 0, w, 100}, {0, 0, 0, 255}, 4), w * 100);
}

TEST_F(WorldRenderTest, SunLightsTopFacesMoreThanSideFaces) {
    // The light falls straight down, so it meets the top face head-on and only grazes the sides.
    engine::Lighting::current().sunDirection = {0, -1, 0};
    MakeCamera({0, 4, -4}, {0, 0, 0});
    MakeBox({0, 0, 0}, glm::vec3(2), Color(1, 1, 1), true);
    StepFrames(1);
    Draw();
    // The middles of the two faces the camera can see from above and in front: the top at y 1 and
    // the front at z -1.
    glm::vec3 top = Camera::main()->WorldToScreenPoint({0, 1, 0});
    glm::vec3 front = Camera::main()->WorldToScreenPoint({0, 0, -1});
    Rgba t = Pixel(static_cast<int>(top.x), static_cast<int>(top.y));
    Rgba f = Pixel(static_cast<int>(front.x), static_cast<int>(front.y));
    EXPECT_GT(t.r, f.r + 40);
    // A side without direct sun must still not be black.
    EXPECT_GT(f.r, 0);
}

TEST_F(WorldRenderTest, SpriteBillboardFacesTheCamera) {
    MakeCamera({0, 0, 0}, {0, 0, 1});
    auto tex = engine::Texture::Blank(32, 32);
    engine::Painter(*tex).Clear(Color(0, 1, 0));
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition({0, 0, 5});
    // Turned edge-on to the camera: a billboard still shows its face.
    go->transform()->SetEulerAngles({0, 90, 0});
    auto* sr = go->AddComponent<engine::SpriteRenderer>(engine::Sprite::Whole(tex));
    sr->size = {2, 2};
    StepFrames(1);
    Draw();
    EXPECT_EQ(CountNear(Centre(), {0, 255, 0, 255}), 400);
    // Without billboarding the turn of 90 degrees counts, and the sprite is seen from its edge.
    sr->billboard = engine::Billboard::None;
    Draw();
    EXPECT_LT(CountNear(Centre(), {0, 255, 0, 255}), 100);
}

TEST_F(WorldRenderTest, GroundDecalDarkensTheGroundUnderItsObject) {
    MakeCamera({0, 6, -6}, {0, 0, 0});
    auto mat = Material::Create(Color(1, 1, 1));
    mat->lit = false;
    auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>(Mesh::Plane(40), mat);
    // Places the ground in the sorting order meant for it, so that the shadow lying on it is
    // painted over it.
    ground->SetSortingOrder(engine::Drawable::kGroundOrder);
    auto* decal = GameObject::Create("Shadow")->AddComponent<engine::GroundDecal>();
    decal->radius = 1.5f;
    decal->color = Color(0, 0, 0, 0.6f);
    StepFrames(1);
    Draw();
    glm::vec3 c = Camera::main()->WorldToScreenPoint({0, 0, 0});
    Rgba under = Pixel(static_cast<int>(c.x), static_cast<int>(c.y));
    // Black at alpha 0.6 over white leaves 255 * 0.4 = 102; the bounds of 60 and 160 leave room
    // around that.
    EXPECT_LT(under.r, 160);
    EXPECT_GT(under.r, 60);
    // 2.2 is outside the decal's radius of 1.5, so the ground there must be pure white.
    glm::vec3 away = Camera::main()->WorldToScreenPoint({2.2f, 0, 0});
    EXPECT_EQ(Pixel(static_cast<int>(away.x), static_cast<int>(away.y)).r, 255);
}

TEST_F(WorldRenderTest, TiledTextureRepeatsAcrossTheMesh) {
    // The tiny z offset keeps the view from being exactly parallel to the up axis, where the
    // camera's sideways direction would be undefined.
    MakeCamera({0, 10, 0}, {0, 0, 0.001f});
    // Half white, half black (the software rasteriser samples whole texels, so not too small).
    auto tex = engine::Texture::Blank(64, 8);
    engine::Painter p(*tex);
    p.FillRect(0, 0, 32, 8, Color(1, 1, 1));
    p.FillRect(32, 0, 32, 8, Color(0, 0, 0));
    tex->SetLinearFilter(false);
    auto mat = Material::Create(Color(1, 1, 1));
    mat->lit = false;
    mat->texture = tex;
    // Four repeats over 8 units make each 2 units wide, one white and one black. The borders fall
    // at x from -3 to 3, which gives the 7 changes required below.
    mat->tiling = {4, 1};
    GameObject::Create("Ground")->AddComponent<MeshRenderer>(Mesh::Plane(8), mat);
    StepFrames(1);
    Draw();
    // Along a horizontal line through the middle, white and black alternate 4 times each.
    int y = surface->h / 2, changes = 0;
    bool white = Pixel(0, y).r > 128;
    for (int x = 1; x < surface->w; ++x) {
        bool w = Pixel(x, y).r > 128;
        // Remembering the new state makes each border count once, however many pixels the stripe
        // behind it has.
        if (w != white) ++changes, white = w;
    }
    EXPECT_GE(changes, 7);
}

TEST_F(WorldRenderTest, LineRibbonFacesTheCameraAndBlendsItsColours) {
    MakeCamera({0, 0, 0}, {0, 0, 1});
    auto* line = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    // The line is 2 units long, so the points read at -0.9 and 0.9 are 5 percent from its ends.
    // The end colour there is still about 95 percent, or 242, above the limit of 200.
    line->positions = {{-1, 0, 5}, {0, 0, 5}, {1, 0, 5}};
    line->startWidth = line->endWidth = 0.4f;
    line->startColor = Color(1, 0, 0);
    line->endColor = Color(0, 0, 1);
    StepFrames(1);
    Draw();
    glm::vec3 left = Camera::main()->WorldToScreenPoint({-0.9f, 0, 5});
    glm::vec3 right = Camera::main()->WorldToScreenPoint({0.9f, 0, 5});
    Rgba l = Pixel(static_cast<int>(left.x), static_cast<int>(left.y));
    Rgba r = Pixel(static_cast<int>(right.x), static_cast<int>(right.y));
    EXPECT_GT(l.r, 200);
    EXPECT_GT(r.b, 200);
    // Seen edge-on from above the ribbon still has width.
    engine::ResetEngineState();
    // Looks down on the line from above, so a ribbon with a fixed upright orientation would shrink
    // to nothing here.
    MakeCamera({0, 10, 5}, {0, 0, 5.001f});
    auto* flat = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    flat->positions = {{-2, 0, 5}, {2, 0, 5}};
    // No colours are set for this line, so the check below also relies on white being the default.
    flat->startWidth = flat->endWidth = 0.4f;
    StepFrames(1);
    Draw();
    EXPECT_GT(CountNear(Centre(), {255, 255, 255, 255}), 100);
}

TEST_F(WorldRenderTest, DestroyingTheRendererFreesItsTexturesAndANewOneRecreatesThem) {
    MakeCamera({0, 0, 0}, {0, 0, 1});
    auto tex = engine::Texture::Blank(32, 32);
    engine::Painter(*tex).Clear(Color(0, 1, 0));
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition({0, 0, 5});
    go->AddComponent<engine::SpriteRenderer>(engine::Sprite::Whole(tex))->size = {2, 2};
    // Other textures may already be on the GPU, so the test looks at the change in the count. The
    // painted texture is not among them yet: it gets there when it is first drawn.
    int before = engine::Texture::liveGpuTextures();
    StepFrames(1);
    Draw();
    EXPECT_EQ(engine::Texture::liveGpuTextures(), before + 1);
    // Replaces the renderer, even though the size is the usual one. The sprite stays in the scene
    // with its pixels in memory, so the next Draw can create its GPU texture again.
    Resize(540, 960);
    EXPECT_EQ(engine::Texture::liveGpuTextures(), before);
    Draw();
    EXPECT_EQ(CountNear(Centre(), {0, 255, 0, 255}), 400);
}

TEST_F(WorldRenderTest, ARenderTargetKeepsItsPictureUntilItsCameraSeesSomethingElse) {
    Camera* stage = MakeCamera({0, 0, 0}, {0, 0, 1});
    stage->targetTexture = engine::Texture::RenderTarget(64, 64, "stage");
    MeshRenderer* box = MakeBox({0, 0, 5}, glm::vec3(1), Color(1, 0, 0));
    // Reads the middle pixel of the 64 x 64 target. The target has to be bound for reading and
    // released afterwards, or later drawing would go into it instead of the window surface.
    auto centre = [&] {
        uint32_t pixel = 0;
        const SDL_Rect at{32, 32, 1, 1};
        SDL_SetRenderTarget(sdl, stage->targetTexture->Get(sdl));
        SDL_RenderReadPixels(sdl, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_SetRenderTarget(sdl, nullptr);
        return pixel;
    };
    StepFrames(1);
    Draw();
    EXPECT_EQ(centre(), 0xFFFF0000u);
    // Nothing has changed since the last Draw, so the picture must remain, whether it is painted
    // again or kept.
    Draw();
    EXPECT_EQ(centre(), 0xFFFF0000u);
    box->material().color = Color(0, 0, 1);
    Draw();
    EXPECT_EQ(centre(), 0xFF0000FFu);
    // Moved out of sight, the box must not leave its old picture behind: the target goes back to
    // the opaque black background.
    box->transform()->SetPosition({10, 0, 5});
    Draw();
    EXPECT_EQ(centre(), 0xFF000000u);
}

TEST_F(WorldRenderTest, WorldToScreenAndBack) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    // The camera looks straight at the point, so it lands in the middle of the 540 x 960 picture,
    // and z holds its distance of 10.
    glm::vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 270, 1e-3);
    EXPECT_NEAR(s.y, 480, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    glm::vec3 right = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(right.x, 270);
    EXPECT_LT(right.y, 480);  // up in the world is up on the screen
    // The z from the first conversion is needed here, because a screen position without a depth
    // stands for a whole ray.
    glm::vec3 back = cam->ScreenToWorldPoint(right);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
    EXPECT_NEAR(back.z, 0, 1e-4);
    glm::vec3 vp = cam->WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(vp.x, 0.5f, 1e-5);
    EXPECT_NEAR(vp.y, 0.5f, 1e-5);
    // This point is 10 units behind the camera; the sign of z is how callers can tell.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0);
}

TEST_F(WorldRenderTest, ScreenPointMeetsTheGround) {
    Camera* cam = MakeCamera({0, 10, -10}, {2, 0, 3});
    // Projects a known ground point and sends the screen position back, so the ray must meet
    // height 0 where it began.
    glm::vec3 target = cam->WorldToScreenPoint({2, 0, 3});
    glm::vec3 hit;
    ASSERT_TRUE(cam->ScreenPointToGround({target.x, target.y}, 0, hit));
    EXPECT_NEAR(hit.x, 2, 1e-3);
    EXPECT_NEAR(hit.z, 3, 1e-3);
    // The top of the screen looks above the horizon here: no ground.
    Camera* level = MakeCamera({0, 1, 0}, {0, 1, 1});
    EXPECT_FALSE(level->ScreenPointToGround({270, 0}, 0, hit));
}

TEST_F(WorldRenderTest, PngScreenshotIsWrittenAndReadable) {
    MakeCamera({0, 0, 0}, {0, 0, 1});
    MakeBox({0, 0, 6}, glm::vec3(2), Color(1, 0, 0));
    StepFrames(1);
    Draw();
    std::string path = (dataDir / "shot.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    std::string why;
    SDL_Surface* img = ReadPng(path, &why);
    ASSERT_NE(img, nullptr) << why;
    EXPECT_EQ(img->w, 540);
    EXPECT_EQ(img->h, 960);
    // The pitch is in bytes and a pixel takes 4, so this is column 270 of row 480, the middle of
    // the picture. Alpha is masked off in the checks below.
    uint32_t centre = static_cast<uint32_t*>(img->pixels)[480 * img->pitch / 4 + 270];
    uint32_t corner = static_cast<uint32_t*>(img->pixels)[5];
    EXPECT_EQ(centre & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(corner & 0xFFFFFF, 0x000000u);
    SDL_FreeSurface(img);
    // The folder does not exist, and saving must report that as false.
    EXPECT_FALSE(renderer->SaveScreenshot((dataDir / "missing-dir" / "shot.png").string()));
}

}  // namespace
}  // namespace grove::testing
