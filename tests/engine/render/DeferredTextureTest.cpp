#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"

namespace grove::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Texture;

// A deferred texture that fills itself with one colour and counts how often it was painted.
std::shared_ptr<Texture> Counted(int& paints, Color c = Color(1, 0, 0)) {
    return Texture::Deferred(32, 32, [&paints, c](SDL_Surface* s) {
        ++paints;
        engine::Painter(s).Clear(c);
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
    void Show(const std::shared_ptr<Texture>& tex) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->LookAt({0, 0, 1});
        cam->AddComponent<engine::Camera>()->backgroundColor = Color::Black();
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition({0, 0, 5});
        go->AddComponent<engine::SpriteRenderer>(engine::Sprite::Whole(tex))->size = {2, 2};
        StepFrames(1);
    }
    SDL_Rect Centre() const { return {surface->w / 2 - 10, surface->h / 2 - 10, 20, 20}; }
};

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
