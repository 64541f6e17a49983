#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

// Gathers triangles that share a texture, blend mode and clip rectangle into one
// SDL_RenderGeometry call. Quads go in as two triangles sharing their diagonal, which the
// software renderer turns into a plain rectangle copy when they are axis-aligned.
class GeometryBatch {
  public:
    void Begin(SDL_Renderer* renderer);
    // Flushes first when the state differs from the gathered triangles'. `clip` null: no clipping.
    void SetState(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect* clip);
    void AddTriangles(const SDL_Vertex* vertices, int count);
    // Corners in order top-left, top-right, bottom-right, bottom-left (any order works; this
    // one keeps the software fast path).
    void AddQuad(const SDL_Vertex corners[4]);
    void AddIndexed(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    void Flush();
    // Geometry calls since Begin.
    int drawCalls() const { return drawCalls_; }

  private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    bool clipped_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
    bool clipApplied_ = false;
    SDL_Rect appliedClip_{0, 0, 0, 0};
    int drawCalls_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
