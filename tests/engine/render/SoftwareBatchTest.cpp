// The software renderer's own ways through a batch (rectangle fills and copies, exact-size copies,
// one-colour fills) against what SDL_RenderGeometry paints from the same triangles.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/GeometryBatch.h"
#include "engine/render/detail/ScaledCopies.h"
#include "engine/render/detail/SoftwarePicture.h"
#include "engine/render/detail/WorldPass.h"

namespace grove::testing {
namespace {

using engine::Color;
using engine::GeometryBatch;
using engine::Texture;

constexpr int kSize = 96;
constexpr uint32_t kBackground = 0xFF285078;

// A software renderer on its own surface, the background painted in.
struct Screen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Screen() { SDL_FillRect(surface, nullptr, kBackground); }
    ~Screen() {
        Texture::ReleaseAll(sdl);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    uint32_t At(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                 y * surface->pitch)[x];
    }
};

int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xff);
}

// The largest difference of any channel of the pixels inside `area`.
int MaxDifference(const Screen& a, const Screen& b, SDL_Rect area) {
    int worst = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            for (int s = 0; s < 32; s += 8)
                worst = std::max(worst, std::abs(Channel(a.At(x, y), s) - Channel(b.At(x, y), s)));
    return worst;
}

// A 16 x 16 texture of four coloured quadrants, the bottom-right one half transparent unless
// `opaque`.
std::shared_ptr<Texture> Quadrants(bool linear, bool opaque = false) {
    auto t = Texture::Blank(16, 16, "quadrants");
    engine::Painter p(*t);
    p.FillRect(0, 0, 8, 8, Color(1, 0, 0));
    p.FillRect(8, 0, 8, 8, Color(0, 1, 0));
    p.FillRect(0, 8, 8, 8, Color(0, 0, 1));
    p.FillRect(8, 8, 8, 8, Color(1, 1, 1, opaque ? 1.0f : 0.5f));
    t->SetLinearFilter(linear);
    return t;
}

// Draws a blended quad on a fresh background twice: exact-size copies are made the second frame
// a quad is drawn alike. False when the batch refused the texture.
bool DrawTwice(Screen& screen, GeometryBatch& batch, Texture* texture, const SDL_Vertex quad[4],
               const SDL_Rect* clip) {
    for (int frame = 0; frame < 2; ++frame) {
        SDL_FillRect(screen.surface, nullptr, kBackground);
        batch.Begin(screen.sdl);
        if (!batch.SetState(texture, SDL_BLENDMODE_BLEND, clip)) return false;
        batch.AddQuad(quad);
        batch.Flush();
        batch.EndFrame();
        SDL_RenderFlush(screen.sdl);
    }
    return true;
}

struct QuadCase {
    const char* name;
    bool textured, linear;
    SDL_FRect rect;
    SDL_FPoint uv0, uv1;
    SDL_Color color;
    float turn;  // radians the quad is turned about its centre
    bool clipped;
    int tolerance;
    bool opaque = false;  // the texture's pixels
};

class SoftwareBatchQuads : public ::testing::TestWithParam<QuadCase> {};

SDL_Vertex Corner(const QuadCase& c, float fx, float fy) {
    float cx = c.rect.x + c.rect.w / 2, cy = c.rect.y + c.rect.h / 2;
    float dx = (fx - 0.5f) * c.rect.w, dy = (fy - 0.5f) * c.rect.h;
    float cs = std::cos(c.turn), sn = std::sin(c.turn);
    return {{cx + dx * cs - dy * sn, cy + dx * sn + dy * cs},
            c.color,
            {c.uv0.x + (c.uv1.x - c.uv0.x) * fx, c.uv0.y + (c.uv1.y - c.uv0.y) * fy}};
}

// Clipped quads are compared with the unclipped picture inside the clip: a clip cuts a picture and
// never reshapes it.
TEST_P(SoftwareBatchQuads, PaintWhatTheTrianglesPaint) {
    const QuadCase& c = GetParam();
    auto texture = c.textured ? Quadrants(c.linear, c.opaque) : nullptr;
    const SDL_Vertex quad[4] = {Corner(c, 0, 0), Corner(c, 1, 0), Corner(c, 1, 1), Corner(c, 0, 1)};
    const SDL_Rect clip{20, 24, 40, 30};
    Screen batched, reference;

    GeometryBatch batch;
    ASSERT_TRUE(DrawTwice(batched, batch, texture.get(), quad, c.clipped ? &clip : nullptr));

    SDL_Texture* gpu = texture ? texture->Get(reference.sdl) : nullptr;
    if (gpu) SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(reference.sdl, SDL_BLENDMODE_BLEND);
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(reference.sdl, gpu, quad, 4, idx, 6);
    SDL_RenderFlush(reference.sdl);
    SDL_RenderFlush(batched.sdl);

    const SDL_Rect whole{0, 0, kSize, kSize};
    EXPECT_LE(MaxDifference(batched, reference, c.clipped ? clip : whole), c.tolerance);
    // Something was drawn, and nothing outside the clip.
    int changed = 0, outside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (batched.At(x, y) == kBackground) continue;
            ++changed;
            SDL_Point p{x, y};
            if (c.clipped && !SDL_PointInRect(&p, &clip)) ++outside;
        }
    EXPECT_GT(changed, 50);
    EXPECT_EQ(outside, 0);
}

constexpr SDL_Color kWhite{255, 255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareBatchQuads,
    ::testing::Values(
        QuadCase{"OpaqueFill",
                 false,
                 true,
                 {10.6f, 12.2f, 50.7f, 40.3f},
                 {0, 0},
                 {0, 0},
                 {200, 40, 90, 255},
                 0,
                 false,
                 0},
        QuadCase{
            "TranslucentFill", false, true, {10, 12, 60, 40}, {0, 0}, {0, 0}, {0, 0, 0, 90}, 0, false, 2},
        QuadCase{"FillInAClip", false, true, {5, 5, 80, 80}, {0, 0}, {0, 0}, {0, 0, 0, 90}, 0, true, 2},
        QuadCase{"CopyAtItsSize", true, true, {30.4f, 20.8f, 16, 16}, {0, 0}, {1, 1}, kWhite, 0, false, 0},
        QuadCase{"ScaledLinear", true, true, {8, 10, 70, 52}, {0, 0}, {1, 1}, kWhite, 0, false, 0},
        QuadCase{"ScaledRegion", true, true, {8, 10, 33, 41}, {0.5f, 0}, {1, 0.5f}, kWhite, 0, false, 0},
        QuadCase{"ScaledNearestTinted",
                 true,
                 false,
                 {8, 10, 70, 52},
                 {0, 0},
                 {1, 1},
                 {255, 128, 64, 255},
                 0,
                 false,
                 3},
        QuadCase{
            "ScaledFaded", true, true, {8, 10, 70, 52}, {0, 0}, {1, 1}, {255, 255, 255, 120}, 0, false, 3},
        QuadCase{"ScaledInAClip", true, true, {8, 10, 70, 52}, {0, 0}, {1, 1}, kWhite, 0, true, 3},
        QuadCase{"Turned", true, true, {20, 20, 40, 40}, {0, 0}, {1, 1}, kWhite, 0.3f, false, 0},
        QuadCase{"ScaledNearestAtAFraction",
                 true,
                 false,
                 {7.6f, 10.3f, 70.8f, 52.5f},
                 {0, 0},
                 {1, 1},
                 kWhite,
                 0,
                 false,
                 3},
        QuadCase{"ScaledNearestInAClip", true, false, {8, 10, 70, 52}, {0, 0}, {1, 1}, kWhite, 0, true, 3},
        QuadCase{"ScaledOpaque", true, true, {8, 10, 70, 52}, {0, 0}, {1, 1}, kWhite, 0, false, 0, true},
        QuadCase{"ScaledOpaqueTinted",
                 true,
                 false,
                 {8, 10, 70, 52},
                 {0, 0},
                 {1, 1},
                 {255, 128, 64, 255},
                 0,
                 false,
                 3,
                 true},
        QuadCase{
            "TurnedFill", false, true, {20, 20, 40, 40}, {0, 0}, {0, 0}, {30, 200, 90, 255}, 0.3f, false, 0}),
    [](const ::testing::TestParamInfo<QuadCase>& info) { return std::string(info.param.name); });

// A copy made at one size follows the texture when its pixels change.
TEST(SoftwareBatchTest, ScaledCopiesFollowTheirTexture) {
    Screen screen;
    auto texture = Texture::Blank(8, 8, "changing");
    engine::Painter(*texture).Clear(Color(1, 0, 0));
    const SDL_Vertex quad[4] = {{{10, 10}, kWhite, {0, 0}},
                                {{50, 10}, kWhite, {1, 0}},
                                {{50, 50}, kWhite, {1, 1}},
                                {{10, 50}, kWhite, {0, 1}}};
    GeometryBatch batch;
    auto draw = [&] {
        batch.Begin(screen.sdl);
        ASSERT_TRUE(batch.SetState(texture.get(), SDL_BLENDMODE_BLEND, nullptr));
        batch.AddQuad(quad);
        batch.Flush();
        batch.EndFrame();
        SDL_RenderFlush(screen.sdl);
    };
    // The second frame of each draws from a copy.
    for (int frame = 0; frame < 2; ++frame) {
        draw();
        EXPECT_EQ(screen.At(30, 30), 0xFFFF0000u);
    }
    engine::Painter(*texture).Clear(Color(0, 0, 1));
    for (int frame = 0; frame < 2; ++frame) {
        draw();
        EXPECT_EQ(screen.At(30, 30), 0xFF0000FFu);
    }
}

// A 48 x 48 sprite with an opaque core and a soft edge, as most atlas cells have.
std::shared_ptr<Texture> SoftEdged() {
    auto t = Texture::Blank(48, 48, "soft-edged");
    engine::Painter(*t).SoftCircle(24, 24, 24, Color(0.9f, 0.5f, 0.2f), 0.7f);
    return t;
}

struct CoreCase {
    const char* name;
    SDL_FRect dst;
    SDL_Color tint;
    bool clipped;
    bool core;  // whether the copy has an opaque core big enough to be copied apart
};

class SoftwareBatchCores : public ::testing::TestWithParam<CoreCase> {};

// An exact-size copy drawn with its opaque core copied and only the rest blended paints what
// blending the whole copy paints.
TEST_P(SoftwareBatchCores, PaintWhatBlendingTheWholeCopyPaints) {
    const CoreCase& c = GetParam();
    auto texture = SoftEdged();
    const float x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
    const SDL_Vertex quad[4] = {{{x0, y0}, c.tint, {0, 0}},
                                {{x1, y0}, c.tint, {1, 0}},
                                {{x1, y1}, c.tint, {1, 1}},
                                {{x0, y1}, c.tint, {0, 1}}};
    const SDL_Rect clip{30, 20, 25, 60};
    Screen batched, reference;
    GeometryBatch batch;
    ASSERT_TRUE(DrawTwice(batched, batch, texture.get(), quad, c.clipped ? &clip : nullptr));

    // The same copy, made the same way and blended whole.
    engine::ScaledCopies copies;
    const int w = static_cast<int>(c.dst.w), h = static_cast<int>(c.dst.h);
    Texture* copy = nullptr;
    SDL_Rect core{0, 0, 0, 0};
    for (int frame = 0; frame < 2; ++frame, copies.EndFrame())
        copy = copies.Get(reference.sdl, *texture, {0, 0, 48, 48}, w, h, c.tint, &core);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(core.w * core.h >= 768, c.core) << core.w << "x" << core.h;
    for (int y = core.y; y < core.y + core.h; ++y)
        for (int x = core.x; x < core.x + core.w; ++x) ASSERT_EQ(copy->PixelAt(x, y) >> 24, 255u);
    SDL_Texture* gpu = copy->Get(reference.sdl);
    ASSERT_NE(gpu, nullptr);
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(reference.sdl, c.clipped ? &clip : nullptr);
    SDL_RenderCopyF(reference.sdl, gpu, nullptr, &c.dst);
    SDL_RenderFlush(reference.sdl);

    EXPECT_EQ(MaxDifference(batched, reference, {0, 0, kSize, kSize}), 0);
    int changed = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) changed += batched.At(x, y) != kBackground;
    EXPECT_GT(changed, 400);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareBatchCores,
    ::testing::Values(CoreCase{"FullAlpha", {10.5f, 12.3f, 64, 64}, kWhite, false, true},
                      CoreCase{"PartialAlpha", {10.5f, 12.3f, 64, 64}, {255, 255, 255, 140}, false, false},
                      CoreCase{"Tinted", {10.5f, 12.3f, 64, 64}, {255, 160, 90, 255}, false, true},
                      CoreCase{"Clipped", {10.5f, 12.3f, 64, 64}, kWhite, true, true},
                      CoreCase{"ScaledUnevenly", {20.7f, 6.1f, 71, 52}, kWhite, false, true},
                      CoreCase{"PartlyOffTheScreen", {-20.4f, -9.6f, 70, 70}, kWhite, false, true}),
    [](const ::testing::TestParamInfo<CoreCase>& info) { return std::string(info.param.name); });

// A fill writes its colour, alpha included, inside its clip only.
TEST(SoftwareBatchTest, FillWritesTheColourInsideTheClip) {
    Screen screen;
    GeometryBatch batch;
    batch.Begin(screen.sdl);
    const SDL_Rect area{10, 10, 50, 50}, clip{20, 20, 10, 10};
    batch.Fill(area, {10, 20, 30, 128}, &clip);
    SDL_RenderFlush(screen.sdl);
    EXPECT_EQ(screen.At(25, 25), 0x800A141Eu);
    EXPECT_EQ(screen.At(15, 15), kBackground);
    EXPECT_EQ(screen.At(35, 25), kBackground);
}

// Loose triangles in three colours, some with corner colours, and a skewed grid of quads whose
// edges are shared, corners on whole and half pixels.
std::vector<SDL_Vertex> MixedTriangles(bool cornerColours) {
    std::mt19937 random(17);
    auto coord = [&random](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const SDL_Color palette[3] = {{200, 40, 90, 255}, {30, 160, 60, 255}, {10, 20, 30, 128}};
    std::vector<SDL_Vertex> tris;
    auto add = [&tris](SDL_FPoint a, SDL_FPoint b, SDL_FPoint p, SDL_Color ca, SDL_Color cb, SDL_Color cp) {
        tris.push_back({a, ca, {0, 0}});
        tris.push_back({b, cb, {0, 0}});
        tris.push_back({p, cp, {0, 0}});
    };
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col) {
            auto at = [](int i, int j) {
                return SDL_FPoint{4.0f + i * 14.0f + j * 3.5f, 6.0f + j * 13.0f + i * 2.0f};
            };
            SDL_FPoint p00 = at(col, row), p10 = at(col + 1, row), p11 = at(col + 1, row + 1),
                       p01 = at(col, row + 1);
            SDL_Color k = palette[(row * 6 + col) % 5 < 3 ? 0 : 1];
            add(p00, p10, p11, k, k, k);
            add(p00, p11, p01, k, k, k);
        }
    for (int i = 0; i < 60; ++i) {
        SDL_FPoint a{coord(-30, kSize + 30), coord(-30, kSize + 30)};
        SDL_FPoint b{a.x + coord(-40, 40), a.y + coord(-40, 40)},
            p{a.x + coord(-40, 40), a.y + coord(-40, 40)};
        SDL_Color k = palette[i % 3];
        add(a, b, p, k, cornerColours && i % 7 == 3 ? palette[(i + 1) % 3] : k, k);
    }
    add({10, 10}, {50, 10}, {10, 10}, palette[0], palette[0], palette[0]);  // no area
    // Right triangles with upright sides, either winding.
    add({60.5f, 70}, {90, 70}, {60.5f, 93.7f}, palette[1], palette[1], palette[1]);
    add({40, 60}, {40, 90.2f}, {20.3f, 90.2f}, palette[0], palette[0], palette[0]);
    return tris;
}

int DifferingPixels(const Screen& a, const Screen& b) {
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) differing += a.At(x, y) != b.At(x, y);
    return differing;
}

int DrawnPixels(const Screen& s) {
    int drawn = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) drawn += s.At(x, y) != kBackground;
    return drawn;
}

// A picture paints every pixel as SDL's background fill and rasteriser give it, inside its area
// and a viewport too, shared edges once.
struct PictureCase {
    const char* name;
    SDL_Rect area;
    bool viewport;
    bool inPlace;  // painted straight into the renderer's surface
};

class SoftwarePictureTriangles : public ::testing::TestWithParam<PictureCase> {};

TEST_P(SoftwarePictureTriangles, PaintThePixelsSdlPaints) {
    const PictureCase& c = GetParam();
    const std::vector<SDL_Vertex> tris = MixedTriangles(false);
    const SDL_Color background{90, 90, 200, 255};
    const SDL_Rect viewport{7, 5, 70, 80};
    Screen painted, reference;
    for (Screen* s : {&painted, &reference})
        if (c.viewport) SDL_RenderSetViewport(s->sdl, &viewport);

    {
        engine::SoftwarePicture picture;
        ASSERT_TRUE(picture.Begin(painted.sdl, c.area, background, c.inPlace ? painted.surface : nullptr));
        for (size_t v = 0; v + 2 < tris.size(); v += 3)
            picture.FillTriangle(tris[v].position, tris[v + 1].position, tris[v + 2].position, tris[v].color);
        SDL_RenderSetClipRect(painted.sdl, &c.area);
        SDL_Texture* copy = picture.End();
        EXPECT_EQ(copy == nullptr, c.inPlace);
        if (copy) SDL_RenderCopy(painted.sdl, copy, nullptr, &c.area);
        SDL_RenderFlush(painted.sdl);
    }

    SDL_RenderSetClipRect(reference.sdl, &c.area);
    SDL_SetRenderDrawBlendMode(reference.sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(reference.sdl, background.r, background.g, background.b, background.a);
    SDL_RenderFillRect(reference.sdl, &c.area);
    SDL_RenderGeometry(reference.sdl, nullptr, tris.data(), static_cast<int>(tris.size()), nullptr, 0);
    SDL_RenderFlush(reference.sdl);

    EXPECT_EQ(DifferingPixels(painted, reference), 0);
    EXPECT_GT(DrawnPixels(reference), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwarePictureTriangles,
    ::testing::Values(PictureCase{"Whole", {0, 0, kSize, kSize}, false, false},
                      PictureCase{"Part", {13, 9, 57, 61}, false, false},
                      PictureCase{"InAViewport", {0, 0, 70, 80}, true, false},
                      PictureCase{"PartOfAViewport", {13, 9, 40, 61}, true, false},
                      PictureCase{"WholeInPlace", {0, 0, kSize, kSize}, false, true},
                      PictureCase{"PartInPlace", {13, 9, 57, 61}, false, true},
                      PictureCase{"PartOfAViewportInPlace", {13, 9, 40, 61}, true, true}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// The same with triangles given to the batch as they come: the picture stops where SDL would
// not fill a triangle as one (corner colours, two it takes for a rectangle although they are not
// one), and SDL draws the rest.
TEST(SoftwareBatchTest, PictureStopsWhereSdlFillsOtherwise) {
    std::vector<SDL_Vertex> tris = MixedTriangles(false);
    const SDL_Color k{120, 60, 200, 255};
    tris.insert(tris.end(), {{{5, 80}, k, {}}, {{40, 70}, {0, 0, 0, 255}, {}}, {{20, 95}, k, {}}});
    // Halves sharing two corners next to each other: SDL fills their box whole.
    const SDL_Vertex halves[6] = {{{30, 40}, k, {}}, {{30, 60}, k, {}}, {{70, 40}, k, {}},
                                  {{30, 40}, k, {}}, {{70, 60}, k, {}}, {{30, 60}, k, {}}};
    tris.insert(tris.end() - 9, halves, halves + 6);
    const SDL_Rect area{3, 2, 88, 90};
    const SDL_Color background{90, 90, 200, 255};
    auto draw = [&](Screen& screen, bool picture, bool inPlace) {
        GeometryBatch batch;
        batch.Begin(screen.sdl, inPlace ? screen.surface : nullptr);
        if (picture)
            batch.BeginPicture(area, background);
        else
            batch.Fill(area, background, &area);
        ASSERT_TRUE(batch.SetState(nullptr, SDL_BLENDMODE_NONE, &area));
        batch.AddTriangles(tris.data(), static_cast<int>(tris.size()));
        batch.Flush();
        batch.EndPicture();
        SDL_RenderFlush(screen.sdl);
    };
    Screen filled;
    draw(filled, false, false);
    for (bool inPlace : {false, true}) {
        Screen pictured;
        draw(pictured, true, inPlace);
        EXPECT_EQ(DifferingPixels(pictured, filled), 0) << (inPlace ? "in place" : "in a texture");
    }
    EXPECT_EQ(filled.At(66, 50), 0xFF783CC8u);  // in neither half
}

// Painting in place, opaque one-colour triangles drawn after a copy (no picture open) are painted
// by the CPU too, with the pixels SDL gives them.
TEST(SoftwareBatchTest, TrianglesAfterACopyArePaintedInPlaceAsSdlPaintsThem) {
    const std::vector<SDL_Vertex> tris = MixedTriangles(false);
    auto texture = Quadrants(true);
    const SDL_Vertex quad[4] = {{{20, 20}, kWhite, {0, 0}},
                                {{52, 20}, kWhite, {1, 0}},
                                {{52, 52}, kWhite, {1, 1}},
                                {{20, 52}, kWhite, {0, 1}}};
    const SDL_Rect clip{3, 2, 88, 90};
    auto draw = [&](Screen& screen, bool inPlace) {
        GeometryBatch batch;
        batch.Begin(screen.sdl, inPlace ? screen.surface : nullptr);
        ASSERT_TRUE(batch.SetState(texture.get(), SDL_BLENDMODE_BLEND, &clip));
        batch.AddQuad(quad);
        ASSERT_TRUE(batch.SetState(nullptr, SDL_BLENDMODE_NONE, &clip));
        batch.AddTriangles(tris.data(), static_cast<int>(tris.size()));
        batch.Flush();
        batch.AddQuad(quad);  // untextured now: a rectangle SDL fills, after painted triangles
        batch.Flush();
        batch.EndPicture();
        SDL_RenderFlush(screen.sdl);
    };
    Screen inTexture, inPlace;
    draw(inTexture, false);
    draw(inPlace, true);
    EXPECT_EQ(DifferingPixels(inPlace, inTexture), 0);
    EXPECT_GT(DrawnPixels(inTexture), 3000);
}

// A batch paints its background and the opaque one-colour triangles drawn first into a picture:
// the frame is the one it draws after a fill, whatever follows (halves of an upright rectangle,
// right triangles SDL keeps as triangles, corner colours, blending, textures).
TEST(SoftwareBatchTest, WorldBackgroundPictureDrawsWhatTheBatchDraws) {
    engine::CameraView view;
    view.pixels = {4, 6, 84, 80};
    view.tanHalfX = view.tanHalfY = 0.6f;
    const SDL_Color background{20, 30, 160, 255};
    auto quadrants = Quadrants(false);
    auto build = [&](engine::WorldPass& pass) {
        pass.Begin(view);
        const Color grass = Color::FromBytes(40, 170, 60), lane = Color::FromBytes(60, 190, 80);
        // A ground of cells below the eye, its centre column on the view's middle.
        for (int row = 0; row < 8; ++row)
            for (int col = -4; col < 4; ++col) {
                float x0 = col * 1.0f, x1 = x0 + 1, z0 = 2 + row * 1.5f, z1 = z0 + 1.5f;
                Color k = (col + row) % 2 ? grass : lane;
                engine::WorldVertex a{{x0, -2, z0}, k, {}}, b{{x1, -2, z0}, k, {}}, p{{x1, -2, z1}, k, {}},
                    q{{x0, -2, z1}, k, {}};
                pass.Add(a, b, p, -100, (z0 + z1) / 2, nullptr, false);
                pass.Add(a, p, q, -100, (z0 + z1) / 2, nullptr, false);
            }
        // A wall facing the eye: an upright rectangle in two halves, then the same again, items apart.
        const Color wall = Color::FromBytes(150, 100, 60);
        engine::WorldVertex w0{{-1, 1, 6}, wall, {}}, w1{{1, 1, 6}, wall, {}}, w2{{1, -1, 6}, wall, {}},
            w3{{-1, -1, 6}, wall, {}};
        pass.Add(w0, w1, w2, -99, 6, nullptr, false);
        pass.Add(w0, w2, w3, -99, 6, nullptr, false);
        // A shaded face, a translucent one and a textured one.
        pass.Add({{-2, 0, 5}, Color(1, 0, 0), {}}, {{0, 2, 5}, Color(0, 1, 0), {}},
                 {{1, -1, 4}, Color(0, 0, 1), {}}, 0, 5, nullptr, false);
        pass.Add({{-1, -1, 4}, Color(1, 1, 1, 0.5f), {}}, {{2, 0, 4}, Color(1, 1, 1, 0.5f), {}},
                 {{0, 1.5f, 4}, Color(1, 1, 1, 0.5f), {}}, 0, 4, nullptr, true);
        pass.Add({{0, 0, 3}, Color::White(), {0, 0}}, {{1, 0, 3}, Color::White(), {1, 0}},
                 {{1, -1, 3}, Color::White(), {1, 1}}, 0, 3, quadrants.get(), true);
    };
    Screen filled;
    {
        engine::WorldPass pass;
        GeometryBatch batch;
        build(pass);
        batch.Begin(filled.sdl);
        batch.Fill(view.pixels, background, &view.pixels);
        pass.Draw(batch);
        SDL_RenderFlush(filled.sdl);
        Texture::ReleaseAll(filled.sdl);
    }
    for (bool inPlace : {false, true}) {
        Screen pictured;
        engine::WorldPass pass;
        GeometryBatch batch;
        build(pass);
        batch.Begin(pictured.sdl, inPlace ? pictured.surface : nullptr);
        batch.BeginPicture(view.pixels, background);
        pass.Draw(batch);
        SDL_RenderFlush(pictured.sdl);
        Texture::ReleaseAll(pictured.sdl);
        EXPECT_EQ(DifferingPixels(pictured, filled), 0) << (inPlace ? "in place" : "in a texture");
    }
    EXPECT_GT(DrawnPixels(filled), 3000);
}

}  // namespace
}  // namespace grove::testing
