/*
 * Draws small canvases and checks the resulting pixels: group alpha, mask clipping, filled and
 * sliced images, text, and a camera's texture shown in a RawImage. Tests add elements to the
 * canvas made in SetUp, run one frame, call Draw and then read single pixels or count matching
 * ones. Elements are placed in canvas units around the centre, while pixels are read from a 540 x
 * 960 screen at two units to the pixel, with y growing downwards. An element at {0, 0} is
 * therefore centred on pixel (270, 480).
 */
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/detail/TextRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace grove::testing {
namespace {

using engine::Color;
using engine::Image;

class CanvasRenderTest : public UiFixture {
  protected:
    void SetUp() override {
        // Comes first, so that the canvas is made in a fixture that is already set up.
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    // Screen rectangle of an element (unrotated).
    SDL_Rect ScreenRect(const engine::RectTransform& rt) const {
        auto c = rt.GetWorldCorners();
        // Corner 1 is the top left and corner 3 the bottom right, which gives a positive width and
        // height on a screen whose y grows downwards.
        glm::vec2 tl = engine::RectTransformUtility::WorldToScreenPoint(c[1]);
        glm::vec2 br = engine::RectTransformUtility::WorldToScreenPoint(c[3]);
        // The casts drop fractions, so an edge at 220.5 becomes 220; samples taken from this
        // rectangle should keep a little away from its edges.
        return {static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x - tl.x),
                static_cast<int>(br.y - tl.y)};
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(CanvasRenderTest, NestedGroupAlphasMultiplyUnlessIgnoringParents) {
    auto* outer = MakeRect("Outer", canvas->transform(), {0, 0}, {400, 400});
    outer->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* innerRect = MakeRect("Inner", outer, {0, 0}, {400, 400});
    auto* inner = innerRect->gameObject()->AddComponent<engine::CanvasGroup>();
    inner->alpha = 0.5f;
    MakeImage("White", innerRect, {0, 0}, {100, 100});
    StepFrames(1);
    Draw();
    // White through two half-transparent groups on black: 255 * 0.5 * 0.5 is about 64.
    EXPECT_NEAR(Pixel(270, 480).r, 64, 3);
    inner->SetIgnoreParentGroups(true);
    Draw();
    // Only the inner 0.5 is left, so 255 * 0.5 is about 128. No frame runs between the change and
    // Draw, so Draw alone has to pick it up.
    EXPECT_NEAR(Pixel(270, 480).r, 128, 3);
}

TEST_F(CanvasRenderTest, MaskClipsChildrenAndTheirTouches) {
    auto* view = MakeRect("Viewport", canvas->transform(), {0, 0}, {200, 200});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // Three times the mask's size each way: unclipped, it would cover 300 x 300 pixels.
    Image* big = MakeImage("Big", view, {0, 0}, {600, 600}, Color(1, 0, 0));
    StepFrames(1);
    Draw();
    // 200 canvas units are 100 pixels at this scale.
    EXPECT_EQ(CountNear({0, 0, 540, 960}, {255, 0, 0, 255}, 2), 100 * 100);
    // The same count over the whole screen and inside the viewport means that red fills the mask
    // and appears nowhere else.
    EXPECT_EQ(CountNear(ScreenRect(*view), {255, 0, 0, 255}, 2), 100 * 100);
    EXPECT_EQ(engine::EventSystem::RaycastAll({270, 480}).size(), 1u);
    // Inside the big image but outside the mask: no hit.
    EXPECT_TRUE(engine::EventSystem::RaycastAll({270 + 120, 480}).empty());
    // Shows that the mask caused the miss above: 120 pixels are 240 units from the centre, still
    // within the image's half width of 300.
    EXPECT_TRUE(big->rectTransform()->rect().Contains({240, 0}));
}

// One row of the fill table. The origin is a plain int because its meaning depends on the method:
// an edge such as Image::Left for the straight fills, a bare number for Radial360.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    // Sample points as fractions of the image from its top-left, and whether each is filled.
    std::vector<std::pair<glm::vec2, bool>> samples;
};

class FilledImage : public CanvasRenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImage, FillsThePartItShould) {
    const FillCase& c = GetParam();
    Image* img = MakeImage("Fill", canvas->transform(), {0, 0}, {400, 400}, Color(0, 1, 0));
    img->type = Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    StepFrames(1);
    Draw();
    SDL_Rect r = ScreenRect(*img->rectTransform());
    for (auto [at, filled] : c.samples) {
        // The image is 200 pixels wide, so a fraction of 0.75 lands 150 pixels from its left edge.
        int x = r.x + static_cast<int>(at.x * r.w), y = r.y + static_cast<int>(at.y * r.h);
        SCOPED_TRACE(::testing::Message() << at.x << "," << at.y);
        // Unfilled parts show the black screen behind. Comparing with the flag makes a sample fail
        // both when it is wrongly empty and when it is wrongly filled.
        EXPECT_EQ(Pixel(x, y).g > 200, filled);
    }
}

// Samples keep clear of the fill's edge: 0.3 from the right fills x above 0.7, so 0.9 is in and
// 0.5 is out. Radial fills run clockwise: a quarter from the top covers only the top right, and
// three quarters from the bottom leave only the bottom right empty.
INSTANTIATE_TEST_SUITE_P(Methods, FilledImage,
                         ::testing::Values(FillCase{"HorizontalFromLeft",
                                                    Image::FillMethod::Horizontal,
                                                    Image::Left,
                                                    0.5f,
                                                    {{{0.25f, 0.5f}, true}, {{0.75f, 0.5f}, false}}},
                                           FillCase{"HorizontalFromRight",
                                                    Image::FillMethod::Horizontal,
                                                    Image::Right,
                                                    0.3f,
                                                    {{{0.9f, 0.5f}, true}, {{0.5f, 0.5f}, false}}},
                                           FillCase{"VerticalFromBottom",
                                                    Image::FillMethod::Vertical,
                                                    Image::Bottom,
                                                    0.25f,
                                                    {{{0.5f, 0.9f}, true}, {{0.5f, 0.6f}, false}}},
                                           FillCase{"RadialQuarterFromTop",
                                                    Image::FillMethod::Radial360,
                                                    2,
                                                    0.25f,
                                                    {{{0.75f, 0.25f}, true},
                                                     {{0.25f, 0.25f}, false},
                                                     {{0.75f, 0.75f}, false},
                                                     {{0.25f, 0.75f}, false}}},
                                           FillCase{"RadialThreeQuartersFromBottom",
                                                    Image::FillMethod::Radial360,
                                                    0,
                                                    0.75f,
                                                    {{{0.25f, 0.75f}, true},
                                                     {{0.25f, 0.25f}, true},
                                                     {{0.75f, 0.25f}, true},
                                                     {{0.75f, 0.75f}, false}}},
                                           FillCase{"Empty",
                                                    Image::FillMethod::Radial360,
                                                    0,
                                                    0.0f,
                                                    {{{0.5f, 0.5f}, false}, {{0.25f, 0.25f}, false}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasRenderTest, SlicedImageKeepsItsCornersAtAnySize) {
    // 30 x 30: a 10-pixel red frame around a blue middle.
    auto tex = engine::Texture::Blank(30, 30);
    engine::Painter p(*tex);
    p.Clear(Color(1, 0, 0));
    p.FillRect(10, 10, 10, 10, Color(0, 0, 1));
    // With linear filtering red and blue would blend where the stretched slices meet, and samples
    // near the frame could read a mixture.
    tex->SetLinearFilter(false);
    Image* img = MakeImage("Panel", canvas->transform(), {0, 0}, {400, 200});
    // The last four values are the sprite's borders. They match the painted frame, so slicing cuts
    // exactly where red meets blue.
    img->SetSprite(engine::Sprite::Create(tex, {0, 0, 30, 30}, "panel", {0.5f, 0.5f}, {10, 10, 10, 10}));
    img->type = Image::Type::Sliced;
    StepFrames(1);
    Draw();
    SDL_Rect r = ScreenRect(*img->rectTransform());
    // Borders are 10 canvas units: 5 pixels here.
    EXPECT_GT(Pixel(r.x + 2, r.y + 2).r, 200);
    EXPECT_GT(Pixel(r.x + r.w / 2, r.y + r.h / 2).b, 200);
    EXPECT_GT(Pixel(r.x + r.w / 2, r.y + 2).r, 200);
    // Ten pixels in is just past the 5-pixel border. Plain stretching would widen the frame to a
    // third of 200 pixels, about 66, and this sample would be red.
    EXPECT_GT(Pixel(r.x + 10, r.y + r.h / 2).b, 200);
}

TEST_F(CanvasRenderTest, TextDrawsInkInItsRectangleForEnglishAndChinese) {
    // Without a font there is no ink to count, so the test is skipped instead of failing.
    if (!engine::TextRenderer::available()) GTEST_SKIP() << "no font installed (fonts-dejavu-core)";
    auto* en = MakeRect("English", canvas->transform(), {0, 200}, {800, 120})
                   ->gameObject()
                   ->AddComponent<engine::Text>();
    en->text = "Orders complete";
    en->fontSize = 60;
    en->alignment = engine::TextAnchor::MiddleCenter;
    auto* zh = MakeRect("Chinese", canvas->transform(), {0, -200}, {800, 120})
                   ->gameObject()
                   ->AddComponent<engine::Text>();
    zh->text = "订单完成";
    zh->fontSize = 60;
    // Yellow has full red, so the red-only brightness check below works for this text too.
    zh->color = Color(1, 1, 0);
    StepFrames(1);
    Draw();
    auto bright = [](Rgba p) { return p.r > 128; };
    // Counts ink only, not glyph shapes. The two rectangles cover rows 350 to 410 and 550 to 610,
    // so the top 300 rows checked afterwards must stay dark.
    EXPECT_GT(Count(ScreenRect(*en->rectTransform()), bright), 200);
    EXPECT_GT(Count(ScreenRect(*zh->rectTransform()), bright), 200);
    EXPECT_EQ(Count({0, 0, 540, 300}, bright), 0);
    // Drawn at the canvas scale: 60 units are 30 pixels.
    EXPECT_EQ(en->fontSizeUsed(), 60);
    // Best fit may go above fontSize: 60 leaves room in a rectangle 120 units high and 200 is too
    // tall, so the size used must end up between them.
    en->resizeTextForBestFit = true;
    en->resizeTextMaxSize = 200;
    Draw();
    EXPECT_LT(en->fontSizeUsed(), 200);
    EXPECT_GT(en->fontSizeUsed(), 60);
}

TEST_F(CanvasRenderTest, RawImageShowsWhatACameraDrewIntoATexture) {
    auto target = engine::Texture::RenderTarget(64, 64);
    auto* camGo = engine::GameObject::Create("Preview Camera");
    // Five units back from the box at the origin, which then fills the middle of the picture and
    // leaves background at its edges.
    camGo->transform()->SetPosition({0, 0, -5});
    auto* cam = camGo->AddComponent<engine::Camera>();
    // A camera with a target texture draws there and not to the screen.
    cam->targetTexture = target;
    cam->backgroundColor = Color(0, 0, 1);
    auto mat = engine::Material::Create(Color(1, 0, 0));
    // Unlit, so the red does not depend on any light in the scene.
    mat->lit = false;
    engine::GameObject::Create("Model")->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(glm::vec3(2)),
                                                                            mat);
    auto* raw = MakeRect("Preview", canvas->transform(), {0, 0}, {400, 400})
                    ->gameObject()
                    ->AddComponent<engine::RawImage>();
    raw->texture = target;
    StepFrames(1);
    Draw();
    Rgba centre = Pixel(270, 480);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.b, 60);
    // The image reaches 100 pixels to each side of its centre, so this is 5 pixels inside its left
    // edge, where only the camera's blue background shows.
    Rgba edge = Pixel(270 - 95, 480);
    EXPECT_GT(edge.b, 200);
    // No screen camera: outside the image the screen is cleared to black.
    EXPECT_EQ(Pixel(10, 10).r + Pixel(10, 10).g + Pixel(10, 10).b, 0);
}

}  // namespace
}  // namespace grove::testing
