/*
 * Renders frames into a memory surface that tests can probe pixel by pixel. Opening builds
 * surface, SDL renderer and engine renderer in that order, each on top of the last. The pixel
 * counts all go through the single-pixel read.
 */
#include "SoftwareScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/Screen.h"

namespace grove::testing {

void SoftwareScreen::OpenScreen(int width, int height) {
    CloseScreen();
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // A fatal assertion leaves only this function; the caller runs on with the engine renderer
    // still empty.
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    renderer = std::make_unique<engine::Renderer>(sdl, surface);
    // The renderer reads the output size at its first frame; game code may ask before that.
    engine::Screen::SetSize(width, height);
}

void SoftwareScreen::CloseScreen() {
    // Torn down from user to used; the nulls below let a second close, such as the destructor's,
    // do nothing.
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    sdl = nullptr;
    surface = nullptr;
}

SoftwareScreen::Rgba SoftwareScreen::Pixel(int x, int y) const {
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is off the screen";
        return {-1, -1, -1, -1};
    }
    // The pitch is in bytes, so the row is found through a byte pointer.
    auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    uint32_t p = row[x];
    // For example, 0xFF204060 gives r 32, g 64, b 96, a 255.
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255),
            static_cast<int>(p >> 24)};
}

int SoftwareScreen::Count(SDL_Rect area, const std::function<bool(Rgba)>& match) const {
    if (!surface) return 0;
    int n = 0;
    // Clipped to the surface, so an overhanging area does not trip the off-screen failure.
    for (int y = std::max(0, area.y); y < std::min(surface->h, area.y + area.h); ++y)
        for (int x = std::max(0, area.x); x < std::min(surface->w, area.x + area.w); ++x)
            if (match(Pixel(x, y))) ++n;
    return n;
}

int SoftwareScreen::CountNear(SDL_Rect area, Rgba c, int tol) const {
    return Count(area, [&](Rgba p) {
        // Alpha is not compared.
        return std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
    });
}

void SoftwareScreen::SaveShot(const char* dirVariable, const std::string& name) const {
    const char* dir = std::getenv(dirVariable);
    if (renderer && dir && *dir) renderer->SaveScreenshot(std::string(dir) + "/" + name);
}

}  // namespace grove::testing
