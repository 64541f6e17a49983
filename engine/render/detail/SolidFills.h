#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

// Textures of one colour (for one renderer, which must outlive them), for the software renderer to fill
// rectangles by copying: its own fills stream every row past the cache and blend pixel by pixel, while a copy
// that starts one texel in takes the plain memory copy, and an opaque texture with an alpha modulation blends
// two pixels at a time. Each colour's texture grows to the largest rectangle asked of it.
class SolidFills {
  public:
    // Fills `rect` with `color`: written as it is (alpha included) with SDL_BLENDMODE_NONE, else
    // blended. False when it could not, and the caller fills it itself.
    bool Fill(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend);
    void EndFrame();

  private:
    struct Free {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    struct Entry {
        std::unique_ptr<SDL_Texture, Free> texture;
        int w = 0, h = 0;
        uint64_t lastFrame = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
    size_t pixels_ = 0;
};

}  // namespace engine
