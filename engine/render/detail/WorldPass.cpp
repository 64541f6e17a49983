/*
 * Projects and clips triangles as they are added, then paints them back to front, since there is
 * no depth buffer while drawing. Begin sets the view that clipping depends on, so it comes before
 * the adds; these append to shared arrays that items and outlines address by index range. Draw
 * sorts and submits the items, then builds each outline as a small picture from depth buffers
 * rasterised on the CPU. Signature reads the same arrays without changing them.
 */
#include "engine/render/detail/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/Texture.h"
#include "engine/render/detail/GeometryBatch.h"

namespace engine {
namespace {
// Pixels kept around the screen before a triangle is cut: far enough that cuts stay off screen,
// near enough that the software rasteriser's fixed-point products cannot overflow.
constexpr float kGuard = 2048.0f;
}  // namespace

// Dividing by z * tanHalf maps the view's edge to 1. With tanHalfX = 0.325 and a 200 pixel wide
// view at 0, a point at x = 3.25, z = 10 lands on 100 + 1 * 100 = 200, the right edge. The y term
// is subtracted because camera y points up and pixel y down.
glm::vec2 CameraView::Project(const glm::vec3& c) const {
    float hw = pixels.w * 0.5f, hh = pixels.h * 0.5f;
    float z = std::max(c.z, 1e-6f);
    return {pixels.x + hw + c.x / (z * tanHalfX) * hw, pixels.y + hh - c.y / (z * tanHalfY) * hh};
}

// Compares the centre's signed distance from each plane with the radius. The test errs toward
// true: a sphere beyond a corner of the view may be outside without being more than r behind any
// single plane.
bool CameraView::SphereVisible(const glm::vec3& c, float r) const {
    if (c.z + r < nearClip || c.z - r > farClip) return false;
    // Side planes through the eye; their normals point out of the view.
    float nx = 1.0f / std::sqrt(1 + tanHalfX * tanHalfX), ny = 1.0f / std::sqrt(1 + tanHalfY * tanHalfY);
    if ((c.x - c.z * tanHalfX) * nx > r || (-c.x - c.z * tanHalfX) * nx > r) return false;
    if ((c.y - c.z * tanHalfY) * ny > r || (-c.y - c.z * tanHalfY) * ny > r) return false;
    return true;
}

// The dot product is negated because sunInCamera points the way the light travels. With the
// default sun and light values an upward normal gives 0.5 + 0.6, capped to 1, and a sideways one
// gives 0.5. A zero normal gets the ambient part alone instead of a division by zero.
float CameraView::Shade(const glm::vec3& normal) const {
    float len = glm::length(normal);
    float d = len > 0 ? -glm::dot(normal, sunInCamera) / len : 0.0f;
    return std::min(1.0f, ambient + sunIntensity * std::max(0.0f, d));
}

void WorldPass::Begin(const CameraView& view) {
    view_ = view;
    items_.clear();
    verts_.clear();
    shapes_.clear();
    hull_.clear();
    outlines_.clear();
    drawnOutlines_.clear();
}

// The result points into bufA or bufB, so it lives only as long as the caller's buffers. Each cut
// of a convex polygon adds at most one corner, so the near plane and the four guard sides turn a
// triangle into eight corners at most.
const WorldVertex* WorldPass::ClipAndProject(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c,
                                             WorldVertex* bufA, WorldVertex* bufB, int& n) const {
    const float nearZ = view_.nearClip;
    if (a.p.z < nearZ && b.p.z < nearZ && c.p.z < nearZ) return nullptr;
    // The far plane only drops whole triangles; one that straddles it is kept uncut.
    if (a.p.z > view_.farClip && b.p.z > view_.farClip && c.p.z > view_.farClip) return nullptr;
    WorldVertex* poly = bufA;
    poly[0] = a, poly[1] = b, poly[2] = c;
    n = 3;
    // This cut has to precede the projection, which has no meaning for points at or behind the
    // eye.
    if (a.p.z < nearZ || b.p.z < nearZ || c.p.z < nearZ) {
        n = ClipPolygon(poly, n, bufB, [&](const WorldVertex& v) { return v.p.z - nearZ; });
        poly = bufB;
        if (n < 3) return nullptr;
    }
    // To pixels; z keeps the camera depth.
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int i = 0; i < n; ++i) {
        glm::vec2 s = view_.Project(poly[i].p);
        poly[i].p.x = s.x, poly[i].p.y = s.y;
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    const SDL_Rect& px = view_.pixels;
    if (x1 < px.x || y1 < px.y || x0 > px.x + px.w || y0 > px.y + px.h) return nullptr;
    // Each cut reads one buffer and writes the other, then they swap roles, so poly names the
    // latest result.
    WorldVertex* other = poly == bufA ? bufB : bufA;
    auto clipTo = [&](auto&& dist) {
        n = ClipPolygon(poly, n, other, dist);
        std::swap(poly, other);
    };
    // For a view 800 pixels wide at 0 the band runs from -2048 to 2848. A side is cut only when
    // the projected box crosses it. The box is not updated between cuts, which at worst causes a
    // cut that removes nothing.
    float gl = px.x - kGuard, gr = px.x + px.w + kGuard, gt = px.y - kGuard, gb = px.y + px.h + kGuard;
    if (x0 < gl) clipTo([&](const WorldVertex& v) { return v.p.x - gl; });
    if (n >= 3 && x1 > gr) clipTo([&](const WorldVertex& v) { return gr - v.p.x; });
    if (n >= 3 && y0 < gt) clipTo([&](const WorldVertex& v) { return v.p.y - gt; });
    if (n >= 3 && y1 > gb) clipTo([&](const WorldVertex& v) { return gb - v.p.y; });
    return n >= 3 ? poly : nullptr;
}

void WorldPass::Add(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c, int order, float depth,
                    Texture* texture, bool blend) {
    WorldVertex bufA[kMaxClipPolygon], bufB[kMaxClipPolygon];
    int n = 0;
    const WorldVertex* poly = ClipAndProject(a, b, c, bufA, bufB, n);
    if (!poly) return;
    // Items keep offsets rather than pointers, because the arrays may move when they grow.
    auto first = static_cast<uint32_t>(verts_.size());
    EmitPolygon(poly, n, texture != nullptr, verts_);
    auto count = static_cast<uint32_t>(verts_.size()) - first;
    if (count == 0) return;
    auto shapeFirst = static_cast<uint32_t>(shapes_.size());
    // A fan around corner 0 gives n - 2 triangles: a polygon of 5 corners adds 3 triangles, or 9
    // points.
    for (int i = 1; i + 1 < n; ++i) shapes_.insert(shapes_.end(), {poly[0].p, poly[i].p, poly[i + 1].p});
    items_.push_back({order, depth, static_cast<uint32_t>(items_.size()), first, static_cast<uint16_t>(count),
                      blend, texture, shapeFirst, static_cast<uint16_t>(shapes_.size() - shapeFirst)});
}

// The object's range ends at the current item count, so this must be called after the object's
// last triangle and before another object's first. Hull triangles go through the same clipping as
// drawn ones, which puts their pixels and depths on the same footing.
void WorldPass::AddOutline(uint32_t firstItem, const std::vector<glm::vec3>& hull, int maskZTest,
                           int fillZTest, Color color) {
    if (maskZTest == 1 && fillZTest == 1) return;
    auto hullFirst = static_cast<uint32_t>(hull_.size());
    WorldVertex bufA[kMaxClipPolygon], bufB[kMaxClipPolygon];
    for (size_t t = 0; t + 2 < hull.size(); t += 3) {
        int n = 0;
        const WorldVertex* poly = ClipAndProject({hull[t], color, {}}, {hull[t + 1], color, {}},
                                                 {hull[t + 2], color, {}}, bufA, bufB, n);
        if (!poly) continue;
        for (int i = 1; i + 1 < n; ++i) hull_.insert(hull_.end(), {poly[0].p, poly[i].p, poly[i + 1].p});
    }
    outlines_.push_back({firstItem, itemCount(), hullFirst, static_cast<uint32_t>(hull_.size()), maskZTest,
                         fillZTest, color});
}

void WorldPass::AddScreenRect(const SDL_FRect& r, glm::vec4 uv, Color color, int order, float depth,
                              Texture* texture) {
    const SDL_Rect& px = view_.pixels;
    if (r.w <= 0 || r.h <= 0 || r.x > px.x + px.w || r.y > px.y + px.h || r.x + r.w < px.x ||
        r.y + r.h < px.y)
        return;
    // A rectangle that touches the view and is no larger than the guard distance cannot reach past
    // the guard band, so it needs no clipping. Larger ones are not drawn at all.
    if (r.w > kGuard || r.h > kGuard) return;
    const WorldVertex c[4] = {{{r.x, r.y, depth}, color, {uv.x, uv.y}},
                              {{r.x + r.w, r.y, depth}, color, {uv.z, uv.y}},
                              {{r.x + r.w, r.y + r.h, depth}, color, {uv.z, uv.w}},
                              {{r.x, r.y + r.h, depth}, color, {uv.x, uv.w}}};
    auto first = static_cast<uint32_t>(verts_.size());
    EmitPolygon(c, 4, texture != nullptr, verts_);
    // A shape count of 0 keeps screen rectangles out of the outline depth tests.
    items_.push_back({order, depth, static_cast<uint32_t>(items_.size()), first,
                      static_cast<uint16_t>(verts_.size() - first), true, texture,
                      static_cast<uint32_t>(shapes_.size()), 0});
}

namespace {
// FNV-1a over raw bytes, eight at a time.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Word(uint64_t w) { h = (h ^ w) * 1099511628211ull; }
    // The copy through memcpy allows data of any alignment. Bytes left over are mixed in singly:
    // 20 bytes make two full words and four single steps.
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; size -= 8, p += 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            Word(w);
        }
        for (; size > 0; --size, ++p) Word(*p);
    }
    template <class T>
    void Value(const T& v) {
        // Padding inside a struct would be hashed as well, which is why Signature feeds items
        // field by field.
        Bytes(&v, sizeof v);
    }
};
}  // namespace

uint64_t WorldPass::Signature() const {
    Digest d;
    d.Value(view_.pixels);
    d.Bytes(verts_.data(), verts_.size() * sizeof(SDL_Vertex));
    for (const Item& it : items_) {
        d.Value(it.order), d.Value(it.depth), d.Value(it.first), d.Value(it.count), d.Value(it.blend);
        d.Value(it.texture);
        // The pointer alone would miss a texture whose content changed in place; the revision
        // covers that.
        if (it.texture) d.Value(it.texture->revision());
    }
    // Outlines test depths of the camera-space triangles, not only of the pixels drawn.
    if (!outlines_.empty()) d.Bytes(shapes_.data(), shapes_.size() * sizeof(glm::vec3));
    d.Bytes(hull_.data(), hull_.size() * sizeof(glm::vec3));
    for (const Outline& o : outlines_) {
        d.Value(o.firstItem), d.Value(o.endItem), d.Value(o.hullFirst), d.Value(o.hullEnd);
        d.Value(o.maskZTest), d.Value(o.fillZTest), d.Value(o.color);
    }
    return d.h;
}

// Sorts indices and leaves items_ in the order of adding, because outlines refer to ranges of it.
// Lower order comes first, then greater depth: items (order 0, depth 5), (0, 9) and (1, 20) are
// painted as 9, 5, 20.
void WorldPass::Draw(GeometryBatch& batch) {
    order_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) order_[i] = static_cast<uint32_t>(i);
    std::sort(order_.begin(), order_.end(), [&](uint32_t x, uint32_t y) {
        const Item &a = items_[x], &b = items_[y];
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        // std::sort is not stable, so the sequence number keeps equal items in the order they were
        // added.
        return a.seq < b.seq;
    });
    for (uint32_t idx : order_) {
        const Item& it = items_[idx];
        if (!batch.SetState(it.texture, it.blend || it.texture ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE,
                            &view_.pixels))
            continue;
        batch.AddTriangles(&verts_[it.first], it.count);
    }
    // The scene's triangles are submitted before the first outline so that outlines land on top of
    // them.
    batch.Flush();
    batch.EndPicture();
    for (const Outline& outline : outlines_) DrawOutline(batch, outline);
}

namespace {

// Smaller depth is nearer. At equal depths 4 passes and 2 fails; values without a case of their
// own, such as 0 and 8, pass.
bool DepthTest(int zTest, float depth, float drawn) {
    switch (zTest) {
        case 1:
            return false;
        case 2:
            return depth < drawn;
        case 3:
            return depth == drawn;
        case 4:
            return depth <= drawn;
        case 5:
            return depth > drawn;
        case 6:
            return depth != drawn;
        case 7:
            return depth >= drawn;
        default:
            return true;
    }
}

// Writes the nearest camera depth of each triangle (pixels, z = depth) into a w x h buffer whose
// top-left pixel is at (ox, oy); depth is interpolated as 1/z, as perspective requires.
void RasteriseDepth(const glm::vec3* tris, size_t count, int ox, int oy, int w, int h,
                    std::vector<float>& depth) {
    for (size_t t = 0; t + 2 < count; t += 3) {
        glm::vec3 a = tris[t], b = tris[t + 1], c = tris[t + 2];
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Triangles seen edge-on cover no pixel centre worth testing and would divide by almost
        // zero below.
        if (std::abs(area) < 1e-6f) continue;
        int x0 = std::max(ox, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        int x1 = std::min(ox + w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        int y0 = std::max(oy, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        int y1 = std::min(oy + h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        float ia = 1.0f / a.z, ib = 1.0f / b.z, ic = 1.0f / c.z;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                // Dividing by the signed area makes the weights positive inside for either
                // winding, so back faces write depth too.
                float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                float wc = 1.0f - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                // Halfway between depths 2 and 6 this gives 1 / (0.25 + 0.083) = 3, where a plain
                // average would say 4.
                float z = 1.0f / (wa * ia + wb * ib + wc * ic);
                float& d = depth[static_cast<size_t>(y - oy) * w + (x - ox)];
                d = std::min(d, z);
            }
    }
}

}  // namespace

// Rasterises three depth layers over the outline's box: the rest of the scene, the object itself
// and its pushed-out hull. A pixel is filled where the hull covers it, the fill test passes and
// the object has not masked it.
void WorldPass::DrawOutline(GeometryBatch& batch, const Outline& o) {
    // The screen box of the hull and the object, inside the view.
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    auto grow = [&](const glm::vec3& p) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    };
    for (uint32_t i = o.hullFirst; i < o.hullEnd; ++i) grow(hull_[i]);
    for (uint32_t i = o.firstItem; i < o.endItem; ++i)
        for (uint32_t k = 0; k < items_[i].shapeCount; ++k) grow(shapes_[items_[i].shapeFirst + k]);
    const SDL_Rect& px = view_.pixels;
    int bx = std::max(px.x, static_cast<int>(std::floor(x0))),
        by = std::max(px.y, static_cast<int>(std::floor(y0)));
    // The end is exclusive and leaves room for the last column RasteriseDepth visits: x1 = 10.2
    // gives 12, so column 11 is still inside.
    int ex = std::min(px.x + px.w, static_cast<int>(std::ceil(x1)) + 1),
        ey = std::min(px.y + px.h, static_cast<int>(std::ceil(y1)) + 1);
    int w = ex - bx, h = ey - by;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return;
    const float far = std::numeric_limits<float>::infinity();
    const size_t size = static_cast<size_t>(w) * h;
    std::vector<float> scene(size, far), object(size, far), pushed(size, far);
    // What the depth buffer would hold: every opaque triangle; the object's own apart.
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (it.shapeCount == 0) continue;
        bool own = i >= o.firstItem && i < o.endItem;
        // Blended triangles of other objects are left out, while the object's own count even when
        // blended, since they shape its mask.
        if (!own && it.blend) continue;
        RasteriseDepth(&shapes_[it.shapeFirst], it.shapeCount, bx, by, w, h, own ? object : scene);
    }
    RasteriseDepth(hull_.data() + o.hullFirst, o.hullEnd - o.hullFirst, bx, by, w, h, pushed);
    auto texture = Texture::Blank(w, h, "outline");
    SDL_Surface* s = texture->surface();
    if (!s) return;
    SDL_Color c = o.color.ToSDL();
    const uint32_t fill = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    bool any = false;
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which may be larger than w * 4 bytes.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            // Take the object at depth 5 behind a wall at 3, so drawn is 3. Mask test 4 fails,
            // leaving the pixel unmasked; a hull at 5.1 is then painted with fill test 8 but not
            // with 4. Where nothing was drawn, drawn is infinite and any hull depth passes test 4.
            float drawn = std::min(scene[i], object[i]);
            bool masked = object[i] < far && DepthTest(o.maskZTest, object[i], drawn);
            if (masked || pushed[i] == far || !DepthTest(o.fillZTest, pushed[i], drawn)) continue;
            row[x] = fill;
            any = true;
        }
    }
    if (!any) return;
    // The quad covers exactly w x h pixels, one per texel, so smoothing could only blur the edge.
    texture->SetLinearFilter(false);
    if (!batch.SetState(texture.get(), SDL_BLENDMODE_BLEND, &view_.pixels)) return;
    // White corners leave the colour written into the texture unchanged.
    const SDL_Color white{255, 255, 255, 255};
    float fx = static_cast<float>(bx), fy = static_cast<float>(by), fw = static_cast<float>(w),
          fh = static_cast<float>(h);
    const SDL_Vertex corners[4] = {{{fx, fy}, white, {0, 0}},
                                   {{fx + fw, fy}, white, {1, 0}},
                                   {{fx + fw, fy + fh}, white, {1, 1}},
                                   {{fx, fy + fh}, white, {0, 1}}};
    batch.AddQuad(corners);
    batch.Flush();
    // The GPU copy must outlive the flush only.
    drawnOutlines_.push_back(std::move(texture));
}

}  // namespace engine
