#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace grove::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Texture;

// A deferred texture that fills itself with one colour and counts how often it was painted.
std::shared_ptr<Texture> Counted(int& paints, Color c = Color(1, 0, 0)) {
    return Texture::Deferred(32, 32, {{0, 0, 32, 32}}, [&paints, c](size_t, SDL_Surface* s, int x, int y) {
        ++paints;
        engine::Painter(s, {x, y, 32, 32}).Clear(c);
    });
}

TEST(DeferredTextureTest, PaintsOnceWhenItsPixelsAreFirstRead) {
    int paints = 0;
    auto tex = Counted(paints);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(tex->width(), 32);
    EXPECT_EQ(tex->height(), 32);
    EXPECT_EQ(tex->PixelAt(40, 0), 0u);
    EXPECT_EQ(paints, 0) << "a read outside the texture needs no pixels";
    EXPECT_EQ(tex->PixelAt(3, 3), 0xFFFF0000u);
    ASSERT_NE(tex->surface(), nullptr);
    EXPECT_EQ(tex->PixelAt(31, 31), 0xFFFF0000u);
    EXPECT_EQ(paints, 1);
}

class DeferredTextureDrawTest : public RenderFixture {
  protected:
    engine::SpriteRenderer* Show(std::shared_ptr<engine::Sprite> sprite, glm::vec3 at = {0, 0, 5},
                                 glm::vec2 size = {2, 2}) {
        if (!camera) {
            camera = GameObject::Create("Main Camera");
            camera->transform()->LookAt({0, 0, 1});
            camera->AddComponent<engine::Camera>()->backgroundColor = Color::Black();
        }
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(at);
        auto* drawn = go->AddComponent<engine::SpriteRenderer>(std::move(sprite));
        drawn->size = size;
        StepFrames(1);
        return drawn;
    }
    void Show(const std::shared_ptr<Texture>& tex) { Show(engine::Sprite::Whole(tex)); }
    SDL_Rect Centre() const { return {surface->w / 2 - 10, surface->h / 2 - 10, 20, 20}; }
    std::vector<uint32_t> Frame() const {
        const auto* px = static_cast<const uint32_t*>(surface->pixels);
        return {px, px + static_cast<size_t>(surface->pitch / 4) * surface->h};
    }

    GameObject* camera = nullptr;
};

TEST_F(DeferredTextureDrawTest, ADrawnRegionIsPaintedAloneAndAReadPaintsTheRest) {
    std::vector<int> paints(2, 0);
    const Color colours[2] = {Color(1, 0, 0), Color(0, 0, 1)};
    auto tex = Texture::Deferred(64, 32, {{0, 0, 32, 32}, {32, 0, 32, 32}},
                                 [&](size_t k, SDL_Surface* s, int x, int y) {
                                     ++paints[k];
                                     engine::Painter(s, {x, y, 32, 32}).Clear(colours[k]);
                                 });
    auto* drawn = Show(engine::Sprite::Create(tex, {32, 0, 32, 32}));
    const int copies = Texture::liveGpuTextures();
    Draw();
    EXPECT_EQ(paints, (std::vector<int>{0, 1}));
    EXPECT_EQ(Texture::liveGpuTextures(), copies + 1) << "a copy of the region drawn, none of the whole";
    EXPECT_EQ(CountNear(Centre(), {0, 0, 255, 255}), 400);
    // A read needs the whole texture: both regions are painted into it.
    EXPECT_EQ(tex->PixelAt(5, 5), 0xFFFF0000u);
    EXPECT_EQ(tex->PixelAt(40, 5), 0xFF0000FFu);
    EXPECT_EQ(paints, (std::vector<int>{1, 2}));
    // The other region, drawn now, comes from the pixels read.
    drawn->SetSprite(engine::Sprite::Create(tex, {0, 0, 32, 32}));
    Draw();
    EXPECT_EQ(paints, (std::vector<int>{1, 2}));
    EXPECT_EQ(Texture::liveGpuTextures(), copies + 2);
    EXPECT_EQ(CountNear(Centre(), {255, 0, 0, 255}), 400);
}

// Soft-edged cells packed tightly, drawn filtered at odd sizes: a frame drawn from copies of the
// cells, painted as they are drawn, is the frame drawn from a copy of the page painted whole.
TEST_F(DeferredTextureDrawTest, CellsPaintedAsTheyAreDrawnDrawAsTheWholePage) {
    auto build = [] {
        engine::AtlasBuilder builder("Cells", 128, 128, 2);
        builder.Add("disc", 20, 20).SoftCircle(10, 10, 10, Color(1, 0.5f, 0), 0.3f);
        builder.Add("box", 16, 24).FillRoundedRect(0, 0, 16, 24, 5, Color(0, 1, 0.5f));
        builder.Add("ring", 30, 18).EllipseRing(15, 9, 14, 8, 0.3f, Color(0.3f, 0.3f, 1));
        builder.Add("unused", 40, 40).Clear(Color::White());
        return builder.Build();
    };
    const char* names[] = {"disc", "box", "ring"};
    auto lazy = build();
    std::vector<engine::SpriteRenderer*> drawn;
    for (int i = 0; i < 3; ++i)
        drawn.push_back(
            Show(lazy->GetSprite(names[i]), {-1.3f + 1.3f * i, 0.2f * i, 5}, {1.17f, 0.93f + 0.3f * i}));
    const int copies = Texture::liveGpuTextures();
    Draw();
    EXPECT_EQ(Texture::liveGpuTextures(), copies + 3) << "copies of the three cells drawn, of nothing else";
    // A turned sprite is drawn as triangles, from a copy of the whole page with every cell in it.
    drawn.push_back(Show(lazy->GetSprite("box"), {0.4f, -1.2f, 5}, {1.1f, 1.4f}));
    drawn.back()->billboard = engine::Billboard::None;
    drawn.back()->transform()->SetEulerAngles({0, 0, 25});
    Draw();
    // And the second frame the three are drawn alike, exact-size copies of them are made.
    EXPECT_EQ(Texture::liveGpuTextures(), copies + 3 + 1 + 3);
    std::vector<uint32_t> fromCells = Frame();
    auto whole = build();
    // Painted into, the page is no longer made a cell at a time: it is drawn from a copy of it all.
    engine::Painter{*whole->GetSprite("disc")->texture};
    ASSERT_FALSE(whole->GetSprite("disc")->texture->hasRegions());
    for (int i = 0; i < 3; ++i) drawn[static_cast<size_t>(i)]->SetSprite(whole->GetSprite(names[i]));
    drawn.back()->SetSprite(whole->GetSprite("box"));
    Draw();
    EXPECT_EQ(Frame(), fromCells);
    EXPECT_GT(Count({0, 0, surface->w, surface->h}, [](Rgba p) { return p.r + p.g + p.b > 0; }), 1000);
}

TEST_F(DeferredTextureDrawTest, DroppedPixelsAreMadeAgainForANewRenderer) {
    int paints = 0;
    auto tex = Counted(paints, Color(0, 1, 0));
    Show(tex);
    Draw();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(CountNear(Centre(), {0, 255, 0, 255}), 400);
    // The upload let the pixels go; the second frame drawn alike makes a copy at the drawn size,
    // which paints them again once and keeps them.
    Draw();
    EXPECT_EQ(paints, 2);
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(paints, 2) << "a texture once painted again is not painted every frame";
    EXPECT_EQ(CountNear(Centre(), {0, 255, 0, 255}), 400);
    // A new renderer gets the kept pixels and lets them go again; they are painted the same.
    Resize(540, 960);
    Draw();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(CountNear(Centre(), {0, 255, 0, 255}), 400);
    EXPECT_EQ(tex->PixelAt(5, 5), 0xFF00FF00u);
    EXPECT_EQ(paints, 3);
}

TEST_F(DeferredTextureDrawTest, PixelsPaintedOverAreKeptAcrossUploads) {
    int paints = 0;
    auto tex = Counted(paints, Color(0, 1, 0));
    Show(tex);
    Draw();
    engine::Painter(*tex).Clear(Color(0, 0, 1));
    Draw();
    Resize(540, 960);
    Draw();
    EXPECT_EQ(CountNear(Centre(), {0, 0, 255, 255}), 400);
    EXPECT_EQ(tex->PixelAt(5, 5), 0xFF0000FFu);
    EXPECT_EQ(paints, 2);
}

}  // namespace
}  // namespace grove::testing
