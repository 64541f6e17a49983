#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/detail/TriangleSpans.h"

namespace engine {

// A rectangle of the software renderer's target painted by the CPU in a texture of its own and
// copied over in one go: a background and one-colour triangles written without blending, filled
// row by row with the pixels SDL's rasteriser gives them (which tests every pixel of a triangle's
// box and writes around the cache). For one renderer, which must outlive it.
class SoftwarePicture {
  public:
    // Starts a picture of `area` (pixels of the renderer's viewport) filled with `background`;
    // false when `renderer` is not a software one drawing at scale 1, or the texture fails.
    // `target`, when given, is the ARGB8888 surface the renderer draws into when it draws into no
    // texture: then, where the area lies in it, the picture is painted there in place.
    bool Begin(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Color background,
               SDL_Surface* target = nullptr);
    // Goes on painting in place over what `area` shows, with no background: false where Begin
    // with this `target` would not paint in place.
    bool Resume(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Surface* target);
    // Writes `color` over the pixels SDL_RenderGeometry would fill for this triangle.
    void FillTriangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color);
    // The finished picture, to be copied without blending onto `area`; null when none was begun
    // or it was painted in place.
    SDL_Texture* End();

  private:
    // Whether `renderer` is a software one drawing at scale 1, and `area` has pixels.
    static bool Paintable(SDL_Renderer* renderer, const SDL_Rect& area);
    // Where in `target` the picture can be painted in place (null when it cannot).
    static uint8_t* InPlace(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Surface* target);
    struct Free {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    std::unique_ptr<SDL_Texture, Free> texture_;
    SDL_Renderer* renderer_ = nullptr;
    int w_ = 0, h_ = 0;
    SDL_Rect area_{0, 0, 0, 0};
    uint8_t* pixels_ = nullptr;
    int pitch_ = 0;
    bool inPlace_ = false;
    std::vector<PixelSpan> spans_;  // the current triangle's, kept to reuse its buffer
};

}  // namespace engine
