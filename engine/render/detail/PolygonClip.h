#pragma once
#include <SDL.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A vertex with a position (camera space or pixels, as the stage requires), colour and texture
// coordinates.
struct WorldVertex {
    glm::vec3 p;
    Color color;
    glm::vec2 uv;
};

// Largest polygon the clippers produce from one triangle or quad.
constexpr int kMaxClipPolygon = 24;

WorldVertex LerpVertex(const WorldVertex& a, const WorldVertex& b, float t);

// Keeps the part of a convex polygon where dist(v) >= 0 (one plane); returns the vertex count.
template <class Dist>
int ClipPolygon(const WorldVertex* in, int n, WorldVertex* out, Dist&& dist) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const WorldVertex& a = in[i];
        const WorldVertex& b = in[(i + 1) % n];
        float da = dist(a), db = dist(b);
        if (da >= 0 && m < kMaxClipPolygon) out[m++] = a;
        if (((da >= 0) != (db >= 0)) && m < kMaxClipPolygon) out[m++] = LerpVertex(a, b, da / (da - db));
    }
    return m;
}

// Appends a convex polygon (x, y already in target pixels or target units) as a triangle list.
// SDL_RenderGeometry cannot repeat a texture, so texture coordinates beyond 0..1 are cut into one
// piece per repeat (up to a limit, past which they clamp).
void EmitPolygon(const WorldVertex* poly, int n, bool textured, std::vector<SDL_Vertex>& out);

}  // namespace engine
