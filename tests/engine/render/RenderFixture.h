#pragma once
#include <SDL.h>

#include <functional>
#include <memory>

#include "EngineFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace grove::testing {

// A headless engine that draws with SDL's software renderer into a surface of the given size.
class RenderFixture : public EngineFixture {
  protected:
    void SetUp() override { SetUpSized(540, 960); }
    void TearDown() override;
    void SetUpSized(int width, int height);
    // Recreates the surface and renderer at another size.
    void Resize(int width, int height);

    // Draws one frame (no frame-loop step).
    void Draw() { renderer->RenderFrame(); }

    struct Rgba {
        int r, g, b, a;
    };
    Rgba Pixel(int x, int y) const;
    // Pixels in the rectangle for which `match` holds.
    int Count(SDL_Rect area, const std::function<bool(Rgba)>& match) const;
    // Pixels near a colour (each channel within `tolerance`).
    int CountNear(SDL_Rect area, Rgba colour, int tolerance = 24) const;

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace grove::testing
