// The software renderer's own ways through a batch (rectangle fills and copies, exact-size copies,
// one-colour fills) against what SDL_RenderGeometry paints from the same triangles.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/GeometryBatch.h"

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

// A 16 x 16 texture of four coloured quadrants, the bottom-right one half transparent.
std::shared_ptr<Texture> Quadrants(bool linear) {
    auto t = Texture::Blank(16, 16, "quadrants");
    engine::Painter p(*t);
    p.FillRect(0, 0, 8, 8, Color(1, 0, 0));
    p.FillRect(8, 0, 8, 8, Color(0, 1, 0));
    p.FillRect(0, 8, 8, 8, Color(0, 0, 1));
    p.FillRect(8, 8, 8, 8, Color(1, 1, 1, 0.5f));
    t->SetLinearFilter(linear);
    return t;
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
    auto texture = c.textured ? Quadrants(c.linear) : nullptr;
    const SDL_Vertex quad[4] = {Corner(c, 0, 0), Corner(c, 1, 0), Corner(c, 1, 1), Corner(c, 0, 1)};
    const SDL_Rect clip{20, 24, 40, 30};
    Screen batched, reference;

    // Twice: exact-size copies are made the second frame a quad is drawn alike.
    GeometryBatch batch;
    for (int frame = 0; frame < 2; ++frame) {
        SDL_FillRect(batched.surface, nullptr, kBackground);
        batch.Begin(batched.sdl);
        ASSERT_TRUE(batch.SetState(texture.get(), SDL_BLENDMODE_BLEND, c.clipped ? &clip : nullptr));
        batch.AddQuad(quad);
        batch.Flush();
        batch.EndFrame();
        SDL_RenderFlush(batched.sdl);
    }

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

}  // namespace
}  // namespace grove::testing
