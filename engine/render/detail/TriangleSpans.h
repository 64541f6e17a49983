#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

// Pixels x0 <= x < x1 of row y.
struct PixelSpan {
    int y, x0, x1;
};

// The pixels SDL's software renderer fills for a one-colour triangle given to SDL_RenderGeometry
// at scale 1 (corners cut to whole pixels, pixel centres tested in its fixed point with the
// top-left rule), as row spans inside `bounds`. The rasteriser tests every pixel of the
// triangle's box; solving each row's edge tests once gives the same pixels.
void AppendTriangleSpans(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const SDL_Rect& bounds,
                         std::vector<PixelSpan>& spans);

// Whether a triangle SDL_RenderGeometry fills as a triangle may be filled from its spans
// instead: one colour and corners in range.
bool SpannableTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

}  // namespace engine
