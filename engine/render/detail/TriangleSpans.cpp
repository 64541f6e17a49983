/*
 * Turns a one-colour triangle into horizontal pixel runs with integer arithmetic once the corners
 * are cut. AppendTriangleSpans builds one linear test per edge and narrows each row's range by the
 * three tests, adding at most one span per row to the caller's list. SpannableTriangle is the
 * check to make first, since it bounds the corners that are cast to int.
 */
#include "engine/render/detail/TriangleSpans.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// SDL's fixed point: whole pixels times two, so pixel centres fall on odd values.
struct FixedPoint {
    int64_t x, y;
};

// The cast cuts toward zero, so 3.9 becomes 6 and -0.5 becomes 0.
FixedPoint ToFixed(SDL_FPoint p) {
    return {int64_t(static_cast<int>(p.x)) * 2, int64_t(static_cast<int>(p.y)) * 2};
}

// Plain division cuts toward zero; this rounds down, so -7 / 2 gives -4.
int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int64_t CeilDiv(int64_t a, int64_t b) {  // b > 0
    return -FloorDiv(-a, b);
}

bool TopLeft(FixedPoint a, FixedPoint b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// One edge's test along a row: inside where k + s * x >= 0 (x in pixels).
struct Edge {
    FixedPoint p, q;
    int64_t sign, bias;
    // The cross product of the edge with the pixel centre (2x + 1, 2y + 1), split into its value k
    // at x = 0 and its step s per pixel. A bias of -1 makes a centre exactly on the edge fail.
    void Row(int y, int64_t& k, int64_t& s) const {
        k = sign * ((q.x - p.x) * (2 * int64_t(y) + 1 - p.y) - (q.y - p.y) * (1 - p.x)) + bias;
        s = sign * -2 * (q.y - p.y);
    }
};

}  // namespace

void AppendTriangleSpans(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const SDL_Rect& bounds,
                         std::vector<PixelSpan>& spans) {
    const FixedPoint d0 = ToFixed(a), d1 = ToFixed(b), d2 = ToFixed(c);
    const int64_t area = (d1.x - d0.x) * (d2.y - d0.y) - (d1.y - d0.y) * (d2.x - d0.x);
    if (area == 0) return;
    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    const Edge edges[3] = {{d1, d2, sign, TopLeft(d1, d2, clockwise) ? 0 : -1},
                           {d2, d0, sign, TopLeft(d2, d0, clockwise) ? 0 : -1},
                           {d0, d1, sign, TopLeft(d0, d1, clockwise) ? 0 : -1}};
    // The box the rasteriser walks: from the smallest corner up to, not including, the largest.
    const int64_t bx0 = std::min({d0.x, d1.x, d2.x}) / 2, bx1 = std::max({d0.x, d1.x, d2.x}) / 2;
    const int64_t by0 = std::min({d0.y, d1.y, d2.y}) / 2, by1 = std::max({d0.y, d1.y, d2.y}) / 2;
    const int64_t x0 = std::max<int64_t>(bx0, bounds.x),
                  x1 = std::min<int64_t>(bx1, int64_t(bounds.x) + bounds.w);
    const int64_t y0 = std::max<int64_t>(by0, bounds.y),
                  y1 = std::min<int64_t>(by1, int64_t(bounds.y) + bounds.h);
    for (int64_t y = y0; y < y1; ++y) {
        int64_t lo = x0, hi = x1;
        // With corners (0,0), (4,0), (0,4), the slanted edge gives k = 47 and s = -16 in row 0, so
        // hi = 2 + 1 = 3: the centre of pixel 3 lies on that edge, which is not top-left.
        for (const Edge& e : edges) {
            int64_t k, s;
            e.Row(static_cast<int>(y), k, s);
            if (s > 0)
                lo = std::max(lo, CeilDiv(-k, s));
            else if (s < 0)
                hi = std::min(hi, FloorDiv(k, -s) + 1);
            else if (k < 0)
                hi = lo;
        }
        if (lo < hi) spans.push_back({static_cast<int>(y), static_cast<int>(lo), static_cast<int>(hi)});
    }
}

bool SpannableTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    auto same = [](SDL_Color p, SDL_Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
    if (!same(a.color, b.color) || !same(a.color, c.color)) return false;
    constexpr float kFar = 1 << 20;
    // Written as a negated less-than so that NaN coordinates are refused too.
    for (const SDL_Vertex* v : {&a, &b, &c})
        if (!(std::abs(v->position.x) < kFar && std::abs(v->position.y) < kFar)) return false;
    return true;
}

}  // namespace engine
