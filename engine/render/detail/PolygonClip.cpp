/*
 * Turns convex polygons into triangle lists for SDL. An untextured polygon is fanned out as it is,
 * while a textured one is cut with ClipPolygon at whole texture coordinates and each piece is
 * shifted back into 0..1 before it is fanned.
 */
#include "engine/render/detail/PolygonClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Depth is dropped. The clamp absorbs rounding at the cuts, and pins the coordinates of polygons
// past the repeat limit.
SDL_Vertex ToSdl(const WorldVertex& v, glm::vec2 shift) {
    SDL_Vertex s;
    s.position = {v.p.x, v.p.y};
    s.color = v.color.ToSDL();
    s.tex_coord = {std::clamp(v.uv.x - shift.x, 0.0f, 1.0f), std::clamp(v.uv.y - shift.y, 0.0f, 1.0f)};
    return s;
}

// Gives m - 2 triangles around p[0], which covers the polygon properly only when it is convex.
void Fan(const WorldVertex* p, int m, glm::vec2 shift, std::vector<SDL_Vertex>& out) {
    for (int i = 1; i + 1 < m; ++i) {
        out.push_back(ToSdl(p[0], shift));
        out.push_back(ToSdl(p[i], shift));
        out.push_back(ToSdl(p[i + 1], shift));
    }
}

constexpr int kMaxRepeats = 256;

}  // namespace

WorldVertex LerpVertex(const WorldVertex& a, const WorldVertex& b, float t) {
    return {a.p + (b.p - a.p) * t, Color::Lerp(a.color, b.color, t), a.uv + (b.uv - a.uv) * t};
}

void EmitPolygon(const WorldVertex* poly, int n, bool textured, std::vector<SDL_Vertex>& out) {
    if (n < 3) return;
    if (!textured) {
        Fan(poly, n, {0, 0}, out);
        return;
    }
    glm::vec2 lo = poly[0].uv, hi = poly[0].uv;
    for (int i = 1; i < n; ++i) lo = glm::min(lo, poly[i].uv), hi = glm::max(hi, poly[i].uv);
    const float eps = 1e-4f;
    // Coordinates from 0.3 to 2.5 give cells 0, 1 and 2. The epsilon keeps 1.00005 from opening a
    // second cell, and the max leaves one cell when all coordinates are equal.
    int u0 = static_cast<int>(std::floor(lo.x + eps)),
        u1 = std::max(u0 + 1, static_cast<int>(std::ceil(hi.x - eps)));
    int v0 = static_cast<int>(std::floor(lo.y + eps)),
        v1 = std::max(v0 + 1, static_cast<int>(std::ceil(hi.y - eps)));
    int cells = (u1 - u0) * (v1 - v0);
    if (cells == 1 || cells > kMaxRepeats) {
        Fan(poly, n, glm::vec2(static_cast<float>(u0), static_cast<float>(v0)), out);
        return;
    }
    // The cuts alternate between two buffers because ClipPolygon reads its input while writing.
    // `poly` stays intact for the next cell.
    WorldVertex a[kMaxClipPolygon], b[kMaxClipPolygon];
    for (int cu = u0; cu < u1; ++cu)
        for (int cv = v0; cv < v1; ++cv) {
            float fu = static_cast<float>(cu), fv = static_cast<float>(cv);
            int m = ClipPolygon(poly, n, a, [&](const WorldVertex& v) { return v.uv.x - fu; });
            if (m >= 3) m = ClipPolygon(a, m, b, [&](const WorldVertex& v) { return fu + 1 - v.uv.x; });
            if (m >= 3) m = ClipPolygon(b, m, a, [&](const WorldVertex& v) { return v.uv.y - fv; });
            if (m >= 3) m = ClipPolygon(a, m, b, [&](const WorldVertex& v) { return fv + 1 - v.uv.y; });
            if (m >= 3) Fan(b, m, {fu, fv}, out);
        }
}

}  // namespace engine
