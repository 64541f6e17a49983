/*
 * Checks text layout, text drawing, painted shapes and sprite atlases by measuring sizes and
 * reading pixels back. Glyph widths depend on the installed fonts, so several text tests compare
 * one measurement with another instead of with a fixed number. Painter tests draw into a blank
 * texture and look at chosen pixels, or work out the expected value of each pixel. Atlas tests ask
 * a builder for one painter per cell, paint through it and then build, after which sprites give
 * the cell positions on their page texture.
 */
#include <cmath>
#include <functional>

#include "EngineFixture.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/detail/TextRenderer.h"

namespace grove::testing {
namespace {

using engine::Color;
using engine::Painter;
using engine::TextRenderer;
using engine::TextSettings;

// Opaque-ish pixels of a surface, and those near a colour.
int Inked(SDL_Surface* s, uint32_t rgb = 0, bool anyColour = true) {
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are reached through the pitch because SDL may pad them beyond w * 4 bytes. The
            // cast relies on 32-bit pixels with alpha in the top byte.
            uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
            // Faint edge pixels are left out: a pixel counts from alpha 160 of 255 upwards.
            if ((p >> 24) < 160) continue;
            if (anyColour)
                ++n;
            else {
                int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                int er = (rgb >> 16) & 255, eg = (rgb >> 8) & 255, eb = rgb & 255;
                // Each channel may be off by up to 39. Looking for red 0xFF0000, a pixel 0xE01010
                // counts (31, 16 and 16 off) but 0x808000 does not.
                if (std::abs(r - er) < 40 && std::abs(g - eg) < 40 && std::abs(b - eb) < 40) ++n;
            }
        }
    return n;
}

// Fixture for tests that need a font. A skip in SetUp keeps the test body from running, so the
// bodies can use TextRenderer without checking for a font first.
class TextTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!TextRenderer::available()) GTEST_SKIP() << "no font installed (fonts-dejavu-core)";
    }
    // A wrap of 0 sets no width limit, which is how the tests get the one-line width they use as a
    // yardstick.
    TextSettings Settings(std::string text, int size = 32, int wrap = 0) {
        TextSettings s;
        s.text = std::move(text);
        s.pixelSize = size;
        s.wrapWidth = wrap;
        return s;
    }
};

TEST_F(TextTest, EnglishAndChineseBothProduceInk) {
    for (const char* text : {"Hello, Grove", "订单完成"}) {
        SCOPED_TRACE(text);
        // The returned surface belongs to the caller, who has to free it.
        SDL_Surface* s = TextRenderer::Render(Settings(text));
        ASSERT_NE(s, nullptr);
        EXPECT_GT(Inked(s), 100);
        SDL_FreeSurface(s);
    }
}

TEST_F(TextTest, ChineseIsDrawnWithTheCjkFont) {
    if (!TextRenderer::hasCjkFont()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    // Full-width characters advance about one em each; missing-glyph boxes are narrower.
    glm::ivec2 size = TextRenderer::Measure(Settings("中文字体", 40));
    // Four characters at 40 pixels should take about 160 pixels; 144 to 176 allows 10 percent
    // either way.
    EXPECT_GE(size.x, 4 * 36);
    EXPECT_LE(size.x, 4 * 44);
}

TEST_F(TextTest, LinesWrapAtWordsAndBetweenChineseCharacters) {
    glm::ivec2 one = TextRenderer::Measure(Settings("alpha beta gamma"));
    // Half of the one-line width cannot hold all three words, so at least one break is needed. The
    // width check below shows that no line sticks out past the limit.
    glm::ivec2 wrapped = TextRenderer::Measure(Settings("alpha beta gamma", 32, one.x / 2));
    EXPECT_GE(wrapped.y, one.y * 2);
    EXPECT_LE(wrapped.x, one.x / 2);
    glm::ivec2 explicitBreak = TextRenderer::Measure(Settings("alpha\nbeta"));
    EXPECT_GE(explicitBreak.y, one.y * 2 - 2);
    if (TextRenderer::hasCjkFont()) {
        glm::ivec2 cjk = TextRenderer::Measure(Settings("中文中文中文", 32));
        // This text has no spaces to break at. A third of the width plus 4 pixels holds two of the
        // six characters, so three lines are expected, with 4 pixels of slack in the height.
        glm::ivec2 cjkWrapped = TextRenderer::Measure(Settings("中文中文中文", 32, cjk.x / 3 + 4));
        EXPECT_GE(cjkWrapped.y, cjk.y * 3 - 4);
    }
}

TEST_F(TextTest, ColourTagsColourTheirRunAndAreNotDrawn) {
    TextSettings s = Settings("<color=#FF0000>RRRR</color>GGGG", 40);
    // The base colour applies outside the tag, so the R run must come out red and the G run green.
    s.color = Color(0, 1, 0);
    SDL_Surface* img = TextRenderer::Render(s);
    ASSERT_NE(img, nullptr);
    EXPECT_GT(Inked(img, 0xFF0000, false), 50);
    EXPECT_GT(Inked(img, 0x00FF00, false), 50);
    // If the tag's characters took up room, the image would be much wider than the eight letters
    // alone.
    EXPECT_LT(img->w, TextRenderer::Measure(Settings("RRRRGGGG", 40)).x + 4);
    SDL_FreeSurface(img);
    // A tag that does not parse is shown as written.
    EXPECT_GT(TextRenderer::Measure(Settings("<color=zz>x")).x, TextRenderer::Measure(Settings("x")).x * 4);
    // Without rich text tags are plain characters.
    TextSettings plain = Settings("<color=#FF0000>x</color>");
    plain.richText = false;
    // With rich text off, 24 characters are laid out instead of one, so the width passes four
    // times that of x even with narrow glyphs.
    EXPECT_GT(TextRenderer::Measure(plain).x, TextRenderer::Measure(Settings("x")).x * 4);
}

TEST_F(TextTest, InvalidUtf8DoesNotBreakLayout) {
    // 0xFF and 0xFE never occur in UTF-8, and 0xC3 starts a two-byte sequence that the following o
    // does not complete. The bad bytes must take up some width rather than vanish or end the text
    // early.
    glm::ivec2 size = TextRenderer::Measure(Settings(std::string("ok\xff\xfe\xc3") + "ok"));
    EXPECT_GT(size.x, TextRenderer::Measure(Settings("okok")).x);
}

TEST_F(TextTest, TexturesAreSharedAndUnusedOnesTrimmed) {
    auto a = TextRenderer::GetTexture(Settings("cached"));
    auto b = TextRenderer::GetTexture(Settings("cached"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // The pixel size is part of what tells textures apart. This result is a temporary, so nothing
    // in the test holds the 20-pixel texture afterwards.
    EXPECT_NE(TextRenderer::GetTexture(Settings("cached", 20)), a);
    int before = TextRenderer::cachedTextures();
    // Ten frames pass without use, which puts both textures beyond the limit of 5 given to Trim;
    // being held is then what saves the first one.
    StepFrames(10);
    TextRenderer::Trim(5);
    // The one still held survives; the other is dropped.
    EXPECT_EQ(TextRenderer::cachedTextures(), before - 1);
    EXPECT_EQ(TextRenderer::GetTexture(Settings("cached")), a);
    EXPECT_EQ(TextRenderer::GetTexture(Settings("")), nullptr);
}

using NoFontTest = EngineFixture;

// Uses the plain engine fixture, because TextTest would skip on a machine without fonts, where
// this check is still useful.
TEST_F(NoFontTest, WithoutAnyFontTextIsEmptyAndNothingFails) {
    // Fonts are looked up once per process, so the check runs in a fresh one that sees no fonts.
    std::string conf = (dataDir / "fonts.conf").string();
    FILE* f = std::fopen(conf.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("<?xml version=\"1.0\"?><fontconfig></fontconfig>\n", f);
    std::fclose(f);
    // In this style the child process starts the test program afresh and runs this test again up
    // to the exit check, so the configuration file is written there too and no earlier font lookup
    // is inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result, since a failed expectation inside the child would not be
    // reported to the parent. The log count of 1 means that the repeated calls complain once, not
    // once each.
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
            TextSettings s;
            s.text = "Hello 你好";
            bool ok = !TextRenderer::available() && TextRenderer::Measure(s) == glm::ivec2(0) &&
                      TextRenderer::Render(s) == nullptr && TextRenderer::GetTexture(s) == nullptr;
            auto tex = engine::Texture::Blank(16, 16);
            ok = ok && !Painter(*tex).DrawText("7", 0, 0, 16, 16, 12, Color::White());
            ok = ok && log.Count("no font found") == 1;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(PainterTest, StraightAlphaOverKeepsTheColourOfASoftEdge) {
    // Over a fully transparent pixel the source colour must stay pure red at alpha 128. Mixing in
    // the black of the empty pixel would give soft edges a dark fringe.
    uint32_t out = Painter::Over(0x00000000, 0x80FF0000);
    EXPECT_EQ(out & 0xFFFFFF, 0xFF0000u);
    EXPECT_NEAR(static_cast<int>(out >> 24), 128, 1);
    // Over opaque blue, alpha 128 of 255 gives about half of each: red near 128, blue near 127,
    // and the result stays opaque.
    uint32_t mixed = Painter::Over(0xFF0000FF, 0x80FF0000);
    EXPECT_NEAR(static_cast<int>((mixed >> 16) & 255), 128, 2);
    EXPECT_NEAR(static_cast<int>(mixed & 255), 127, 2);
    EXPECT_EQ(mixed >> 24, 255u);
}

TEST(PainterTest, ShapesAreAntiAliasedAndStayInTheirCell) {
    engine::AtlasBuilder builder("Icons", 128, 128, 2);
    Painter first = builder.Add("dot", 40, 40);
    first.FillCircle(20, 20, 15, Color(1, 0, 0));
    Painter second = builder.Add("ring", 40, 40);
    second.Ring(20, 20, 18, 4, Color(0, 0, 1));
    builder.Add("big", 100, 100).Clear(Color(0, 1, 0));
    auto atlas = builder.Build();
    // The two small cells sit side by side at x 2 and 44. That leaves 42 pixels beside them and 84
    // below, too little for a cell of 100, so it goes to a second page.
    EXPECT_EQ(builder.pageCount(), 2);
    auto dot = atlas->GetSprite("dot"), ring = atlas->GetSprite("ring"), big = atlas->GetSprite("big");
    ASSERT_TRUE(dot && ring && big);
    EXPECT_EQ(atlas->GetSprite("nothing"), nullptr);
    EXPECT_EQ(dot->texture, ring->texture);
    EXPECT_NE(dot->texture, big->texture);
    const auto& tex = *dot->texture;
    // Sprite coordinates start at the cell's own corner, so the rect offset is added to reach the
    // page pixel.
    auto at = [&](const engine::Sprite& s, int x, int y) { return tex.PixelAt(s.rect.x + x, s.rect.y + y); };
    EXPECT_EQ(at(*dot, 20, 20), 0xFFFF0000u);
    EXPECT_EQ(at(*dot, 1, 1) >> 24, 0u);
    // Somewhere on the rim the coverage is partial.
    uint32_t edgeAlpha = at(*dot, 20, 5) >> 24;
    // The pixel's centre (20.5, 5.5) is about 14.51 from the circle's centre. With radius 15 the
    // coverage is 0.5 + 0.49 = 0.99, an alpha just short of 255.
    EXPECT_GT(edgeAlpha, 0u);
    EXPECT_LT(edgeAlpha, 255u);
    EXPECT_EQ(at(*ring, 20, 20) >> 24, 0u);
    EXPECT_EQ(at(*ring, 20, 4) & 0xFF, 0xFFu);
    // Nothing spilled between the cells.
    EXPECT_EQ(tex.PixelAt(dot->rect.x + dot->rect.w, dot->rect.y + 20) >> 24, 0u);
}

TEST(PainterTest, AtlasPagesAreHalvedWhileTheirCellsStillFit) {
    engine::AtlasBuilder builder("Icons", 128, 128, 2);
    builder.Add("a", 40, 40);
    builder.Add("b", 30, 20);
    auto atlas = builder.Build();
    // The cells end at 76 x 44 (padding included).
    const auto& page = *atlas->GetSprite("a")->texture;
    // The width stays because 76 does not fit into 64. The height halves once, since 44 fits into
    // 64 but not into 32.
    EXPECT_EQ(page.width(), 128);
    EXPECT_EQ(page.height(), 64);
    // The uv values are left, top, right and bottom over the halved page size. The second cell
    // starts at x 2 + 40 + 2 = 44 and ends at 44 + 30 = 74.
    EXPECT_EQ(atlas->GetSprite("b")->uv(), glm::vec4(44.0f / 128, 2.0f / 64, 74.0f / 128, 22.0f / 64));
}

// Strokes of every kind, painted into a 48x48 area.
struct StrokeCase {
    // Becomes part of the test name, where GoogleTest accepts letters, digits and underscores.
    const char* name;
    // Runs twice per test, once on a texture and once on an atlas cell, so it has to issue the
    // same strokes each time.
    std::function<void(Painter&)> paint;
};

class RecordedStrokes : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(RecordedStrokes, AnAtlasCellHoldsExactlyWhatDirectPaintingMakes) {
    auto direct = engine::Texture::Blank(48, 48);
    Painter p(*direct);
    GetParam().paint(p);
    engine::AtlasBuilder builder("Cells", 64, 64, 2);
    // The filler moves the tested cell away from the page's left edge, so a stroke that ignored
    // the cell offset would show up as a difference. With padding the row takes 2 + 10 + 2 + 48 +
    // 2 = 64, the full page width.
    builder.Add("before", 10, 48).Clear(Color(1, 1, 0));
    Painter recorded = builder.Add("cell", 48, 48);
    GetParam().paint(recorded);
    auto cell = builder.Build()->GetSprite("cell");
    ASSERT_TRUE(cell);
    int differing = 0, inked = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            uint32_t want = direct->PixelAt(x, y);
            differing += cell->texture->PixelAt(cell->rect.x + x, cell->rect.y + y) != want;
            inked += (want >> 24) != 0;
        }
    EXPECT_EQ(differing, 0);
    // Two blank pictures would also be equal, so the strokes must have left something.
    EXPECT_GT(inked, 0);
}

void Blitted(Painter& p) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(src, nullptr, 0x80FF8000);
    p.Blit(src, 30, 30, 0.5f);
    // A recording painter keeps its own copy.
    SDL_FreeSurface(src);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, RecordedStrokes,
    ::testing::Values(StrokeCase{"Shapes",
                                 [](Painter& p) {
                                     p.FillRoundedRect(2, 2, 44, 30, 8, Color(0.2f, 0.6f, 0.3f));
                                     p.FillCircle(24, 24, 14, Color(1, 0, 0, 0.7f));
                                     p.Ring(24, 24, 20, 3, Color(0, 0, 1));
                                     p.StrokeRoundedRect(6, 6, 36, 36, 6, 2, Color::White());
                                     // Reaches to x 70 in an area 48 wide, so both ways of
                                     // painting have to cut it off at the same column.
                                     p.FillRect(40, 0, 30, 8, Color(0, 0, 0, 0.5f));
                                     p.BlendPixel(1, 47, Color(1, 1, 1), 0.5f);
                                 }},
                      StrokeCase{"SoftAndLines",
                                 [](Painter& p) {
                                     p.SoftEllipse(24, 30, 20, 10, Color(0, 0, 0, 0.5f), 0.3f);
                                     p.EllipseRing(24, 24, 18, 12, 0.3f, Color(1, 0.5f, 0));
                                     p.Line(4, 44, 44, 4, 5, Color(0.3f, 0.3f, 0.9f));
                                     p.VerticalGradient(0, 0, 48, 10, Color(1, 1, 1), Color(0, 0, 0, 0));
                                 }},
                      StrokeCase{"PolygonAndBlit",
                                 [](Painter& p) {
                                     std::vector<glm::vec2> star;
                                     for (int i = 0; i < 10; ++i) {
                                         // A tenth of a full turn per point, with radius 20 for
                                         // even and 8 for odd points, makes a star with five tips.
                                         float a = static_cast<float>(i) * 0.6283185f,
                                               r = i % 2 ? 8.0f : 20.0f;
                                         star.push_back({24 + std::cos(a) * r, 24 + std::sin(a) * r});
                                     }
                                     p.FillPolygon(star, Color(0.9f, 0.8f, 0.1f));
                                     // The points are gone before the atlas is built, so a
                                     // recorded polygon needs its own copy of them.
                                     star.clear();
                                     Blitted(p);
                                 }},
                      StrokeCase{"TextOverClear",
                                 [](Painter& p) {
                                     // The half-transparent background leaves ink even where no
                                     // font is installed and the text draws nothing.
                                     p.Clear(Color(0.1f, 0.1f, 0.1f, 0.5f));
                                     p.DrawText("G7", 0, 0, 48, 48, 30, Color(1, 1, 1),
                                                engine::TextAnchor::MiddleCenter, true);
                                 }}),
    [](const ::testing::TestParamInfo<StrokeCase>& info) { return std::string(info.param.name); });

TEST(PainterTest, EveryPixelOfADiscIsCoveredByItsDistanceToTheRim) {
    // Runs far inside and outside are filled and skipped whole: each pixel still gets exactly
    // the coverage its own distance gives.
    for (float alpha : {1.0f, 0.5f}) {
        auto tex = engine::Texture::Blank(120, 90);
        // Fractional values keep the disc from lining up with the pixel grid, so its rim meets
        // pixels at many different distances.
        const glm::vec2 centre(57.3f, 44.8f);
        const float radius = 40.6f;
        Painter(*tex).FillCircle(centre.x, centre.y, radius, Color(0.2f, 0.4f, 1.0f, alpha));
        int wrong = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) {
                // Coverage falls from 1 to 0 over one pixel across the rim, measured from the
                // pixel's centre. Pixel (97, 44) is about 40.2 away, so its coverage is 0.5 + 0.4
                // = 0.9 and its alpha about 229 for an opaque disc.
                float cover = std::clamp(
                    0.5f - (glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre) - radius), 0.0f, 1.0f);
                uint32_t a = Color::ToByte(alpha * cover);
                // The colour stays 0x3366FF (0.2, 0.4 and 1.0 of 255) at any coverage, while an
                // untouched pixel keeps its blank 0.
                uint32_t want = a == 0 ? 0u : (a << 24) | 0x3366FFu;
                wrong += tex->PixelAt(x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << "alpha " << alpha;
    }
}

TEST(PainterTest, PolygonsLinesAndGradientsCoverWhatTheyShould) {
    auto tex = engine::Texture::Blank(64, 64);
    Painter p(*tex);
    // The slanted side runs along x + y = 64, so (14, 14) lies inside and (50, 50) outside.
    p.FillPolygon({{8, 8}, {56, 8}, {8, 56}}, Color(1, 0, 0));
    EXPECT_EQ(tex->PixelAt(14, 14), 0xFFFF0000u);
    EXPECT_EQ(tex->PixelAt(50, 50) >> 24, 0u);
    p.Line(0, 60, 63, 60, 4, Color(0, 0, 1));
    EXPECT_EQ(tex->PixelAt(32, 60), 0xFF0000FFu);
    EXPECT_EQ(tex->PixelAt(32, 55) >> 24, 0u);
    p.StrokeRoundedRect(20, 20, 40, 30, 6, 2, Color(0, 1, 0));
    // This pixel also lies on the red triangle (40.5 + 21.5 = 62, below 64), so its green reaches
    // 255 only if the outline covers it fully.
    EXPECT_EQ(tex->PixelAt(40, 21) & 0xFF00, 0xFF00u);
    EXPECT_EQ(tex->PixelAt(40, 35) >> 24, 0u);
    auto grad = engine::Texture::Blank(4, 100);
    Painter(*grad).VerticalGradient(0, 0, 4, 100, Color(1, 1, 1), Color(0, 0, 0));
    EXPECT_GT(grad->PixelAt(1, 5) & 0xFF, 230u);
    EXPECT_LT(grad->PixelAt(1, 95) & 0xFF, 25u);
    EXPECT_NEAR(static_cast<int>(grad->PixelAt(1, 50) & 0xFF), 127, 4);
}

TEST(PainterTest, IconTextIsPaintedWhenAFontExists) {
    if (!TextRenderer::available()) GTEST_SKIP() << "no font installed";
    auto tex = engine::Texture::Blank(64, 64);
    Painter p(*tex);
    ASSERT_TRUE(p.DrawText("7", 0, 0, 64, 64, 48, Color(1, 1, 1)));
    EXPECT_GT(Inked(tex->surface()), 50);
}

}  // namespace
}  // namespace grove::testing
