#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace grove::testing {

// SDL's software renderer drawing into a surface, with the engine's renderer over it: pictures of
// headless frames for a fixture that mixes this in. Nothing exists until OpenScreen.
class SoftwareScreen {
  public:
    struct Rgba {
        int r, g, b, a;
    };

  protected:
    SoftwareScreen() = default;
    ~SoftwareScreen() { CloseScreen(); }
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    // A fresh surface and renderer of the size (the old ones go); the engine's screen takes the size.
    void OpenScreen(int width, int height);
    void CloseScreen();

    Rgba Pixel(int x, int y) const;
    // Pixels in the rectangle for which `match` holds (none before the screen is open).
    int Count(SDL_Rect area, const std::function<bool(Rgba)>& match) const;
    // Pixels near a colour (each channel within `tolerance`).
    int CountNear(SDL_Rect area, Rgba colour, int tolerance = 24) const;
    // Saves the last frame as `name` in the folder named by the environment variable `dirVariable`,
    // when it is set and the screen is open.
    void SaveShot(const char* dirVariable, const std::string& name) const;

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace grove::testing
