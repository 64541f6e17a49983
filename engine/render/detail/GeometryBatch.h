#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/detail/ScaledCopies.h"
#include "engine/render/detail/SoftwarePicture.h"
#include "engine/render/detail/SolidFills.h"

namespace engine {

class Texture;

// Gathers triangles that share a texture, blend mode and clip rectangle into one
// SDL_RenderGeometry call. On the software renderer, quads that are upright rectangles (with
// upright texture coordinates and one colour) are drawn as rectangle fills and copies instead:
// those are its fast paths, and scaled or tinted copies come from exact-size textures made once
// and fills from textures of one colour.
class GeometryBatch {
  public:
    // `target`: the surface a software renderer draws into when it draws into no texture, when
    // known; pictures are then painted there in place.
    void Begin(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    // Flushes first when the state differs from the gathered triangles'. `clip` null: no clipping.
    // False (and nothing changes) when `texture` has no copy on the renderer.
    bool SetState(Texture* texture, SDL_BlendMode blend, const SDL_Rect* clip);
    void AddTriangles(const SDL_Vertex* vertices, int count);
    // Corners in order top-left, top-right, bottom-right, bottom-left (any order works).
    void AddQuad(const SDL_Vertex corners[4]);
    void AddIndexed(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    void Flush();
    // Writes `color` (alpha included) over `rect` now, clipped to `clip` (null: not clipped).
    void Fill(const SDL_Rect& rect, SDL_Color color, const SDL_Rect* clip);
    // Fills `rect` with `color` as Fill clipped to `rect` does. On the software renderer the fill,
    // and the opaque one-colour triangles without texture drawn next in that clip (until anything
    // else is), are painted by the CPU into one picture, copied at EndPicture: SDL's rasteriser
    // would test every pixel of their boxes.
    void BeginPicture(const SDL_Rect& rect, SDL_Color color);
    void EndPicture();
    // Ends a frame: copies and fills unused for a while are let go.
    void EndFrame();
    // Batches drawn since Begin (the software renderer may split one into several calls).
    int drawCalls() const { return drawCalls_; }

  private:
    struct Rect {
        SDL_FRect dst;
        SDL_Rect src;
        SDL_Color color;
    };
    // Has the texture paint the regions that `count` vertices about to be drawn sample.
    void PaintRegions(const SDL_Vertex* v, int count);
    // The two triangles at indices_[first..first + 6) as an upright rectangle, when they are one.
    bool AsRect(size_t first, Rect& rect) const;
    void DrawTriangles(size_t first, size_t end);
    // Paints the triangles from indices_[first] on into the open picture (or, painting in place,
    // straight into the target) while SDL would fill them as triangles; returns where it stopped.
    size_t PaintTriangles(size_t first, size_t end);
    // Whether SDL_RenderGeometry fills triangle `cur` with `prev` (indices, the one before it in the
    // same call) as a rectangle.
    bool SdlRectangle(const int* prev, const int* cur) const;
    void DrawRect(const Rect& rect);
    // The copy of the whole texture, made when something drawn from a texture drawn a region at
    // a time needs more than one region (turned quads, meshes).
    SDL_Texture* WholeTexture();
    // An exact-size copy (w x h) blended onto `dst` as blend_ says, its opaque `core` copied.
    void DrawCopy(SDL_Texture* copy, const SDL_FRect& dst, int w, int h, const SDL_Rect& core);
    void ApplyClip();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;
    bool software_ = false;
    Texture* texture_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    bool clipped_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
    bool clipApplied_ = false;
    SDL_Rect appliedClip_{0, 0, 0, 0};
    int drawCalls_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    ScaledCopies copies_;
    SolidFills fills_;
    SoftwarePicture picture_;
    bool pictureOpen_ = false;
    SDL_Rect pictureArea_{0, 0, 0, 0};
};

}  // namespace engine
