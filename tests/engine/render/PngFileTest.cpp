/*
 * Writes small SDL surfaces as PNG files in the fixture's data folder and reads them back to
 * compare colours, then checks that failed writes report an error.
 */
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "PngPixels.h"

namespace grove::testing {
namespace {

using PngFileTest = EngineFixture;

// A picture in each pixel format reads back with the same colours and alpha.
TEST_F(PngFileTest, AnyPixelFormatReadsBackTheSameColours) {
    // One colour per row, covering opaque, half transparent and fully clear pixels.
    const SDL_Color colours[] = {{255, 0, 0, 255}, {0, 128, 255, 255}, {10, 200, 30, 128}, {0, 0, 0, 0}};
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGBA8888,
                          SDL_PIXELFORMAT_RGB24}) {
        // A format without alpha cannot store it, so its rows must read back as 255 whatever the
        // colour asked for.
        const bool alpha = SDL_ISPIXELFORMAT_ALPHA(format);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 4, 32, format);
        ASSERT_NE(s, nullptr) << SDL_GetPixelFormatName(format);
        for (int i = 0; i < 4; ++i) {
            const SDL_Color c = colours[i];
            const SDL_Rect row{0, i, 3, 1};
            // SDL_FillRect stores the mapped value without blending, so the half transparent row
            // keeps its exact colour and alpha.
            SDL_FillRect(s, &row, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        }
        const std::string path = (dataDir / "picture.png").string();
        std::string why;
        ASSERT_TRUE(engine::WritePng(s, path, &why)) << SDL_GetPixelFormatName(format) << ": " << why;
        SDL_Surface* back = ReadPng(path, &why);
        ASSERT_NE(back, nullptr) << why;
        ASSERT_EQ(back->w, 3);
        ASSERT_EQ(back->h, 4);
        for (int i = 0; i < 4; ++i) {
            Uint8 r, g, b, a;
            // Reads the last column of row i. The pitch is in bytes and the pixels are read as
            // four-byte values, hence the division: with a pitch of 12, row 2 gives index 2 * 12 /
            // 4 + 2 = 8.
            SDL_GetRGBA(static_cast<Uint32*>(back->pixels)[i * back->pitch / 4 + 2], back->format, &r, &g, &b,
                        &a);
            const SDL_Color c = colours[i];
            EXPECT_EQ(r, c.r) << SDL_GetPixelFormatName(format) << " row " << i;
            EXPECT_EQ(g, c.g) << SDL_GetPixelFormatName(format) << " row " << i;
            EXPECT_EQ(b, c.b) << SDL_GetPixelFormatName(format) << " row " << i;
            EXPECT_EQ(a, alpha ? c.a : 255) << SDL_GetPixelFormatName(format) << " row " << i;
        }
        SDL_FreeSurface(back);
        SDL_FreeSurface(s);
    }
}

TEST_F(PngFileTest, AFileThatCannotBeWrittenSaysWhy) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    std::string why;
    // The parent folder does not exist, and WritePng is expected to fail rather than create it.
    EXPECT_FALSE(engine::WritePng(s, (dataDir / "missing-dir" / "p.png").string(), &why));
    EXPECT_FALSE(why.empty());
    // A null surface must be refused before a file appears at the path.
    EXPECT_FALSE(engine::WritePng(nullptr, (dataDir / "p.png").string(), &why));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "p.png"));
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace grove::testing
