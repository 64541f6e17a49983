/*
 * Shapes, text and pictures are composited into ARGB8888 pixels on the CPU, either at once or
 * later from a recorded list of strokes. A stroke first checks whether the painter has a script:
 * if so, the call is stored as a closure with its arguments copied, otherwise it paints straight
 * away, with the outlined shapes passing a distance function to one shared filling loop. The atlas
 * builder places cells on shelves and hands out recording painters. Build then wraps each page in
 * a deferred texture whose callback replays the scripts of its cells.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/detail/TextRenderer.h"

namespace engine {

// A null surface or one of another format leaves surface_ null, so valid() is false and the
// strokes do nothing.
Painter::Painter(SDL_Surface* surface, SDL_Rect area) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (surface) Log::Error("Painter: the surface is not ARGB8888");
        return;
    }
    surface_ = surface;
    SDL_Rect whole{0, 0, surface->w, surface->h};
    if (area.w <= 0 || area.h <= 0) area = whole;
    // The area is cut to the surface, and coordinates count from the corner that is left: {-10, 0,
    // 50, 50} on a 100 x 100 surface becomes {0, 0, 40, 50}, with x = 0 at the surface's edge.
    SDL_IntersectRect(&area, &whole, &area_);
}

// The texture is marked here once, when the painter is made; the strokes themselves do not mark
// it.
Painter::Painter(Texture& texture, SDL_Rect area) : Painter(texture.surface(), area) {
    texture.MarkDirty();
}

// Only script_ is set and surface_ stays null, so this painter has no pixels of its own. Negative
// sizes become 0.
Painter::Painter(std::shared_ptr<Script> script, int width, int height)
    : area_{0, 0, std::max(0, width), std::max(0, height)}, script_(std::move(script)) {}

// Later strokes blend over earlier ones, so the order of the script is part of the picture. A
// target that records takes the strokes into its own script.
void Painter::Replay(const Script& script, Painter& target) {
    for (const auto& stroke : script) stroke(target);
}

// Strokes call this before any test of surface_, because a recording painter has none. The closure
// runs after the caller has returned, so it must own what it uses and take the painter to draw on
// as its argument.
template <class Stroke>
bool Painter::Recorded(Stroke&& stroke) {
    if (!script_) return false;
    script_->emplace_back(std::forward<Stroke>(stroke));
    return true;
}

// The pitch is in bytes and may exceed the width, so the row is found in bytes and only then is
// area_.x added in pixels. There is no bounds check: callers clip y to 0..area_.h - 1 and x to the
// area's width first.
uint32_t* Painter::Row(int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                       (area_.y + y) * surface_->pitch) +
           area_.x;
}

// Both colours are weighted by their share of the output alpha. White at alpha 128 over opaque
// black gives oa = 128 * 255 + 255 * 127 = 65025, hence alpha 255 and channels of 255 * 128 * 255
// / 65025 = 128.
uint32_t Painter::Over(uint32_t dst, uint32_t src) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    uint32_t da = dst >> 24;
    // Onto nothing the source stays as it is (what the sums below give then, too).
    if (da == 0) return src;
    // Output alpha and colour in 0..255*255 fixed point.
    uint32_t oa = sa * 255 + da * (255 - sa);
    if (oa == 0) return 0;
    // Adding oa / 2 rounds to the nearest value. The sum stays at or below 255 * 255 * 255 before
    // rounding, well inside 32 bits.
    auto ch = [&](int shift) {
        uint32_t s = (src >> shift) & 255, d = (dst >> shift) & 255;
        return (s * sa * 255 + d * da * (255 - sa) + oa / 2) / oa;
    };
    return ((oa + 127) / 255 << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

namespace {

// A colour ready to blend: its colour bytes are made once per stroke, not once per pixel.
struct Ink {
    // Alpha is kept as a float beside the packed colour bytes, so that it can be multiplied by
    // coverage before it is rounded to a byte.
    explicit Ink(Color c)
        : rgb((uint32_t(Color::ToByte(c.r)) << 16) | (uint32_t(Color::ToByte(c.g)) << 8) |
              Color::ToByte(c.b)),
          alpha(c.a) {}
    // "Over" onto `px` at coverage 0..1 (callers skip coverage 0).
    void Blend(uint32_t& px, float coverage) const {
        uint32_t src = (uint32_t(Color::ToByte(std::clamp(alpha * coverage, 0.0f, 1.0f))) << 24) | rgb;
        // An opaque result is written directly, which spares full pixels the read of the old value
        // and the blend.
        px = src >> 24 == 255 ? src : Painter::Over(px, src);
    }
    uint32_t rgb;
    float alpha;
};

}  // namespace

// Pixels outside the area are dropped silently. A recording painter keeps them as well, since
// these tests run on replay.
void Painter::BlendPixel(int x, int y, Color c, float coverage) {
    if (Recorded([=](Painter& p) { p.BlendPixel(x, y, c, coverage); })) return;
    if (!surface_ || x < 0 || y < 0 || x >= area_.w || y >= area_.h || coverage <= 0) return;
    Ink(c).Blend(Row(y)[x], coverage);
}

void Painter::Clear(Color c) {
    if (Recorded([=](Painter& p) { p.Clear(c); })) return;
    if (!surface_) return;
    uint32_t v = (uint32_t(Color::ToByte(c.a)) << 24) | (uint32_t(Color::ToByte(c.r)) << 16) |
                 (uint32_t(Color::ToByte(c.g)) << 8) | Color::ToByte(c.b);
    // Filling goes row by row because the area may be narrower than the surface, whose other
    // pixels must stay untouched.
    for (int y = 0; y < area_.h; ++y) std::fill_n(Row(y), area_.w, v);
}

// Each pixel is judged by the distance d at its centre: coverage is 0.5 - d, thus full at d =
// -0.5, half on the outline and none at d = 0.5. The box is widened by a pixel on each side to
// hold that soft edge, then clipped to the area, so Row gets valid indices.
template <class Sdf>
void Painter::FillSdf(float x0, float y0, float x1, float y1, Color c, Sdf&& sdf) {
    if (!surface_) return;
    int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1))),
        iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
    int ix1 = std::min(area_.w, static_cast<int>(std::ceil(x1 + 1)));
    int iy1 = std::min(area_.h, static_cast<int>(std::ceil(y1 + 1)));
    const Ink ink(c);
    for (int y = iy0; y < iy1; ++y) {
        uint32_t* row = Row(y);
        // The loop has no step of its own: x moves by one for the sampled pixel and then by the
        // length of the run.
        for (int x = ix0; x < ix1;) {
            float d = sdf(glm::vec2(x + 0.5f, y + 0.5f));
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover > 0) ink.Blend(row[x], cover);
            ++x;
            // The next `run` pixels are surely on the same side, whole; the margin is far above
            // the rounding of the distances.
            float room = std::abs(d) - 0.5f - 0.01f;
            if (room < 1.0f) continue;
            // With d = -5.2 the room is 4.69, so the next 4 pixels are filled without calling sdf;
            // the last of them is still at least 1.2 inside. With d = 5.2 the same 4 are skipped.
            // The minimum keeps the run within the box.
            int run = std::min(ix1 - x, static_cast<int>(room));
            if (d < 0)
                for (int i = 0; i < run; ++i) ink.Blend(row[x + i], 1.0f);
            x += run;
        }
    }
}

namespace {
// By symmetry one quadrant is enough: q is the offset from the corner of the rectangle shrunk by
// r. Outside, the length of its positive part counts; inside, the larger, negative component does.
// For half sizes 10 and 5 with r = 0, the centre has q = (-10, -5) and distance -5, the way to the
// nearest edge.
float RoundedRectSdf(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
    r = std::clamp(r, 0.0f, std::min(half.x, half.y));
    glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// A segment with what every distance to it needs.
struct Segment {
    Segment(glm::vec2 from, glm::vec2 to) : a(from), ab(to - from), len2(glm::dot(ab, ab)) {}
    // The square of the distance from p (the root is taken once, of the nearest).
    float DistanceSquared(glm::vec2 p) const {
        // Clamping t to 0..1 keeps the nearest point between the ends, which is what rounds the
        // caps. A segment of no length takes t = 0 and measures from its single point, avoiding a
        // division by zero.
        float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        glm::vec2 v = p - (a + ab * t);
        return glm::dot(v, v);
    }
    glm::vec2 a, ab;
    float len2;
};
}  // namespace

// Fractional edges come out soft: a left edge at x = 0.5 passes through the centre of pixel 0,
// which gets half coverage, while an edge at x = 0 leaves that pixel whole.
void Painter::FillRect(float x, float y, float w, float h, Color c) {
    if (Recorded([=](Painter& p) { p.FillRect(x, y, w, h, c); })) return;
    glm::vec2 half(w * 0.5f, h * 0.5f), centre(x + half.x, y + half.y);
    FillSdf(x, y, x + w, y + h, c, [&](glm::vec2 p) { return RoundedRectSdf(p, centre, half, 0); });
}

// The radius is limited by the distance function: a 40 x 20 box asked for radius 50 gets 10 and
// ends as a pill.
void Painter::FillRoundedRect(float x, float y, float w, float h, float radius, Color c) {
    if (Recorded([=](Painter& p) { p.FillRoundedRect(x, y, w, h, radius, c); })) return;
    glm::vec2 half(w * 0.5f, h * 0.5f), centre(x + half.x, y + half.y);
    FillSdf(x, y, x + w, y + h, c, [&](glm::vec2 p) { return RoundedRectSdf(p, centre, half, radius); });
}

// The stroke lies wholly inside the box. Its centre line is inset by t, half the thickness, and
// the absolute distance to that line minus t makes the band: a 100 x 40 box with thickness 4 has
// half sizes 48 and 18 and is painted from its edge to 4 pixels inwards. The centre line's radius
// shrinks by t too, so the outer corners keep the given radius; one below t counts as 0.
void Painter::StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness, Color c) {
    if (Recorded([=](Painter& p) { p.StrokeRoundedRect(x, y, w, h, radius, thickness, c); })) return;
    float t = thickness * 0.5f;
    glm::vec2 half(w * 0.5f - t, h * 0.5f - t), centre(x + w * 0.5f, y + h * 0.5f);
    FillSdf(x, y, x + w, y + h, c,
            [&](glm::vec2 p) { return std::abs(RoundedRectSdf(p, centre, half, radius - t)) - t; });
}

void Painter::FillCircle(float cx, float cy, float radius, Color c) {
    if (Recorded([=](Painter& p) { p.FillCircle(cx, cy, radius, c); })) return;
    glm::vec2 centre(cx, cy);
    FillSdf(cx - radius, cy - radius, cx + radius, cy + radius, c,
            [&](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

// The radius is the outer one and the thickness grows inwards: radius 20 and thickness 4 give mid
// = 18 and half = 2, a band from 16 to 20.
void Painter::Ring(float cx, float cy, float radius, float thickness, Color c) {
    if (Recorded([=](Painter& p) { p.Ring(cx, cy, radius, thickness, c); })) return;
    glm::vec2 centre(cx, cy);
    float mid = radius - thickness * 0.5f, half = thickness * 0.5f;
    FillSdf(cx - radius, cy - radius, cx + radius, cy + radius, c,
            [&](glm::vec2 p) { return std::abs(glm::length(p - centre) - mid) - half; });
}

// Distances here are measured in units of the radii, not in pixels, so FillSdf and its runs cannot
// be used and each pixel of the box is evaluated.
void Painter::SoftEllipse(float cx, float cy, float rx, float ry, Color c, float hardness) {
    if (Recorded([=](Painter& p) { p.SoftEllipse(cx, cy, rx, ry, c, hardness); })) return;
    if (!surface_ || rx <= 0 || ry <= 0) return;
    // Staying below 1 keeps the divisor 1 - hardness above zero.
    hardness = std::clamp(hardness, 0.0f, 0.99f);
    int x0 = std::max(0, static_cast<int>(cx - rx)), x1 = std::min(area_.w, static_cast<int>(cx + rx) + 1);
    int y0 = std::max(0, static_cast<int>(cy - ry)), y1 = std::min(area_.h, static_cast<int>(cy + ry) + 1);
    const Ink ink(c);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = Row(y);
        for (int x = x0; x < x1; ++x) {
            float t = glm::length(glm::vec2((x + 0.5f - cx) / rx, (y + 0.5f - cy) / ry));
            // With hardness 0.5, t = 0.5 still gives full alpha and t = 0.75 gives 0.5.
            float a = std::clamp((1.0f - t) / (1.0f - hardness), 0.0f, 1.0f);
            // This smooths the ramp so that it starts and ends without a visible crease; 0, 0.5
            // and 1 stay as they are.
            a = a * a * (3 - 2 * a);
            if (a > 0) ink.Blend(row[x], a);
        }
    }
}

void Painter::EllipseRing(float cx, float cy, float rx, float ry, float thickness, Color c) {
    if (Recorded([=](Painter& p) { p.EllipseRing(cx, cy, rx, ry, thickness, c); })) return;
    if (!surface_ || rx <= 0 || ry <= 0) return;
    // The ring runs from inner to 1 in units of the radii, so on a flat ellipse its width in
    // pixels differs between the two axes.
    float inner = 1.0f - std::clamp(thickness, 0.0f, 1.0f);
    // One pixel of the smaller radius, in normalised units: the width of the soft edge.
    float edge = 1.0f / std::max(1.0f, std::min(rx, ry));
    int x0 = std::max(0, static_cast<int>(cx - rx)), x1 = std::min(area_.w, static_cast<int>(cx + rx) + 1);
    int y0 = std::max(0, static_cast<int>(cy - ry)), y1 = std::min(area_.h, static_cast<int>(cy + ry) + 1);
    const Ink ink(c);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = Row(y);
        for (int x = x0; x < x1; ++x) {
            float t = glm::length(glm::vec2((x + 0.5f - cx) / rx, (y + 0.5f - cy) / ry));
            // The nearer of the two rims decides. For radii of 10 the edge is 0.1, so a pixel at t
            // = 1 is half covered and one at t = 0.95 is full, if the inner rim is no nearer.
            float cover = std::clamp(std::min(1.0f - t, t - inner) / edge + 0.5f, 0.0f, 1.0f);
            if (cover > 0) ink.Blend(row[x], cover);
        }
    }
}

void Painter::Line(float x0, float y0, float x1, float y1, float thickness, Color c) {
    if (Recorded([=](Painter& p) { p.Line(x0, y0, x1, y1, thickness, c); })) return;
    const Segment segment({x0, y0}, {x1, y1});
    float h = thickness * 0.5f;
    // The box is widened by half the thickness on all sides to take in the round caps. Equal end
    // points give a disc.
    FillSdf(std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h, c,
            [&](glm::vec2 p) { return std::sqrt(segment.DistanceSquared(p)) - h; });
}

void Painter::FillPolygon(const std::vector<glm::vec2>& pts, Color c) {
    if (Recorded([pts, c](Painter& p) { p.FillPolygon(pts, c); })) return;
    if (pts.size() < 3) return;
    glm::vec2 lo = pts[0], hi = pts[0];
    for (auto& p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
    std::vector<Segment> edges;
    edges.reserve(pts.size());
    // Edge i joins point i to the one before it, and point 0 to the last, which closes the
    // outline. The loop in the distance function must pair indices in the same way, as it uses
    // edges[i] together with pts[i] and pts[j].
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) edges.emplace_back(pts[i], pts[j]);
    FillSdf(lo.x, lo.y, hi.x, hi.y, c, [&](glm::vec2 p) {
        float best = std::numeric_limits<float>::max();
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const glm::vec2 &a = pts[i], &b = pts[j];
            best = std::min(best, edges[i].DistanceSquared(p));
            // This counts the edges crossed by a ray going right from p; an odd count means
            // inside. Since one comparison is strict for both ends, a vertex on the ray is not
            // counted twice by edges passing through it, and a horizontal edge fails the first
            // test before b.y - a.y could divide by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        best = std::sqrt(best);
        return inside ? -best : best;
    });
}

// Edges are rounded to whole pixels, so unlike FillRect there is no partial coverage. Each row
// takes the colour at its centre: with y = 0 and h = 4 the fractions are 0.125, 0.375, 0.625 and
// 0.875.
void Painter::VerticalGradient(float x, float y, float w, float h, Color top, Color bottom) {
    if (Recorded([=](Painter& p) { p.VerticalGradient(x, y, w, h, top, bottom); })) return;
    if (!surface_ || h <= 0) return;
    int x0 = std::max(0, static_cast<int>(std::round(x))),
        x1 = std::min(area_.w, static_cast<int>(std::round(x + w)));
    int y0 = std::max(0, static_cast<int>(std::round(y))),
        y1 = std::min(area_.h, static_cast<int>(std::round(y + h)));
    for (int py = y0; py < y1; ++py) {
        const Ink ink(Color::Lerp(top, bottom, (py + 0.5f - y) / h));
        uint32_t* row = Row(py);
        for (int px = x0; px < x1; ++px) ink.Blend(row[px], 1.0f);
    }
}

bool Painter::DrawText(std::string_view text, float x, float y, float w, float h, int pixelSize, Color c,
                       TextAnchor align, bool bold) {
    // The view may point at text that is gone by the time of the replay, so the closure holds a
    // string.
    if (Recorded([=, text = std::string(text)](Painter& p) {
            p.DrawText(text, x, y, w, h, pixelSize, c, align, bold);
        }))
        return true;
    if (!surface_) return false;
    TextSettings s;
    s.text = std::string(text);
    s.pixelSize = pixelSize;
    s.color = c;
    s.wrapWidth = std::max(0, static_cast<int>(w));
    s.alignment = align;
    s.bold = bold;
    SDL_Surface* img = TextRenderer::Render(s);
    if (!img) return false;
    // The free space is shared out by the anchor: a picture 40 wide in a box of 100 moves 30 to
    // the right at a fraction of 0.5. Text larger than the box gets a negative offset and spills
    // over, cut only by the painter's area.
    int px = static_cast<int>(std::round(x + (w - img->w) * HorizontalFraction(align)));
    int py = static_cast<int>(std::round(y + (h - img->h) * VerticalFraction(align)));
    Blit(img, px, py, c.a);
    SDL_FreeSurface(img);
    return true;
}

void Painter::Blit(const SDL_Surface* src, int x, int y, float alpha) {
    if (script_) {
        // The replay needs its own copy: the caller may free `src` at once.
        SDL_Surface* copy = src ? SDL_DuplicateSurface(const_cast<SDL_Surface*>(src)) : nullptr;
        // Without a copy the stroke is left out of the script.
        if (!copy) return;
        // Copies of the closure share this one surface, which is freed with the last of them.
        std::shared_ptr<SDL_Surface> kept(copy, SDL_FreeSurface);
        Recorded([=](Painter& p) { p.Blit(kept.get(), x, y, alpha); });
        return;
    }
    if (!surface_ || !src || src->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    uint32_t mul = Color::ToByte(alpha);
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= area_.h) continue;
        auto* srow =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        uint32_t* drow = Row(dy);
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= area_.w) continue;
            uint32_t s = srow[sx];
            // Only alpha is scaled, as the colour is not premultiplied: alpha 200 with mul 128
            // becomes 100. At 255 the step would change nothing and is skipped.
            if (mul != 255) s = (((s >> 24) * mul / 255) << 24) | (s & 0xFFFFFF);
            drow[dx] = Over(drow[dx], s);
        }
    }
}

AtlasBuilder::AtlasBuilder(std::string name, int pageWidth, int pageHeight, int padding)
    : name_(std::move(name)),
      pageW_(std::max(16, pageWidth)),
      pageH_(std::max(16, pageHeight)),
      pad_(std::max(0, padding)) {}

// A cell too large for the usual page gets a page of its own size: with padding 2, a width of 2000
// makes a page 2004 wide. The cursor belongs to the newest page, so earlier ones are not filled
// further.
void AtlasBuilder::NewPage(int minW, int minH) {
    pages_.push_back({std::max(pageW_, minW), std::max(pageH_, minH), {}});
    cursorX_ = pad_;
    cursorY_ = pad_;
    shelfH_ = 0;
}

Painter AtlasBuilder::Add(const std::string& spriteName, int w, int h, glm::vec2 pivot, glm::vec4 border) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (pages_.empty()) NewPage(w + 2 * pad_, h + 2 * pad_);
    // Cells go left to right and a full shelf starts a new one below its tallest cell. On a page
    // 64 wide with padding 2, cells 20 wide land at x = 2 and 24; a third would need 46 + 20 + 2 =
    // 68, so it returns to x = 2.
    if (cursorX_ + w + pad_ > pages_.back().width) {
        cursorX_ = pad_;
        cursorY_ += shelfH_ + pad_;
        shelfH_ = 0;
    }
    // This comes after the change of shelf, which may have pushed the cell past the bottom.
    // NewPage resets the cursor and makes room for the cell, so no further test is needed.
    if (cursorY_ + h + pad_ > pages_.back().height) NewPage(w + 2 * pad_, h + 2 * pad_);
    auto script = std::make_shared<Painter::Script>();
    // The cell and the returned painter share the script, so strokes made after Add still reach
    // the page.
    pages_.back().cells.push_back({spriteName, {cursorX_, cursorY_, w, h}, pivot, border, script});
    cursorX_ += w + pad_;
    shelfH_ = std::max(shelfH_, h);
    return Painter(std::move(script), w, h);
}

std::shared_ptr<SpriteAtlas> AtlasBuilder::Build() {
    auto atlas = std::make_shared<SpriteAtlas>(name_);
    for (size_t i = 0; i < pages_.size(); ++i) {
        // The page is halved while its cells (and their padding) still fit: texture coordinates
        // scale by exact powers of two, so every sprite samples as it would on the whole page.
        int usedW = 1, usedH = 1;
        // The padding right of and below the last cells counts as used. Cells ending at 500 with
        // padding 2 need 502, so a width of 1024 is halved to 512 and no further.
        for (const Cell& c : pages_[i].cells) {
            usedW = std::max(usedW, c.rect.x + c.rect.w + pad_);
            usedH = std::max(usedH, c.rect.y + c.rect.h + pad_);
        }
        int w = pages_[i].width, h = pages_[i].height;
        while (w % 2 == 0 && w / 2 >= usedW) w /= 2;
        while (h % 2 == 0 && h / 2 >= usedH) h /= 2;
        // Each cell is a region with its padding, so a sprite drawn filtered samples only pixels
        // painted with it. Neighbours' regions share only padding, which both leave transparent.
        std::vector<SDL_Rect> regions;
        SDL_Rect page{0, 0, w, h};
        for (const Cell& c : pages_[i].cells) {
            SDL_Rect padded{c.rect.x - pad_, c.rect.y - pad_, c.rect.w + 2 * pad_, c.rect.h + 2 * pad_},
                region;
            SDL_IntersectRect(&padded, &page, &region);
            regions.push_back(region);
        }
        // The callback outlives this call and the builder, so the cells, and with them the
        // scripts, move into shared ownership. This empties the builder's pages.
        auto cells = std::make_shared<std::vector<Cell>>(std::move(pages_[i].cells));
        auto texture = Texture::Deferred(
            w, h, regions,
            [cells, regions](size_t k, SDL_Surface* surface, int x, int y) {
                const Cell& c = (*cells)[k];
                // x and y are where the region's corner lies in the given surface; the cell starts
                // further in by its padding. A cell at 24 whose region begins at 22 is painted
                // from x + 2, and clipping to its size keeps the padding unpainted.
                Painter target(
                    surface, {x + c.rect.x - regions[k].x, y + c.rect.y - regions[k].y, c.rect.w, c.rect.h});
                Painter::Replay(*c.script, target);
            },
            name_ + "#" + std::to_string(i));
        for (const Cell& c : *cells)
            atlas->Add(
                Sprite::Create(texture, {c.rect.x, c.rect.y, c.rect.w, c.rect.h}, c.name, c.pivot, c.border));
    }
    return atlas;
}

}  // namespace engine
