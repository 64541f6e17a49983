#include "engine/render/detail/WorldPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/render/detail/GeometryBatch.h"

namespace engine {
namespace {
// Pixels kept around the screen before a triangle is cut: far enough that cuts stay off screen,
// near enough that the software rasteriser's fixed-point products cannot overflow.
constexpr float kGuard = 2048.0f;
}  // namespace

glm::vec2 CameraView::Project(const glm::vec3& c) const {
    float hw = pixels.w * 0.5f, hh = pixels.h * 0.5f;
    float z = std::max(c.z, 1e-6f);
    return {pixels.x + hw + c.x / (z * tanHalfX) * hw, pixels.y + hh - c.y / (z * tanHalfY) * hh};
}

bool CameraView::SphereVisible(const glm::vec3& c, float r) const {
    if (c.z + r < nearClip || c.z - r > farClip) return false;
    // Side planes through the eye; their normals point out of the view.
    float nx = 1.0f / std::sqrt(1 + tanHalfX * tanHalfX), ny = 1.0f / std::sqrt(1 + tanHalfY * tanHalfY);
    if ((c.x - c.z * tanHalfX) * nx > r || (-c.x - c.z * tanHalfX) * nx > r) return false;
    if ((c.y - c.z * tanHalfY) * ny > r || (-c.y - c.z * tanHalfY) * ny > r) return false;
    return true;
}

float CameraView::Shade(const glm::vec3& normal) const {
    float len = glm::length(normal);
    float d = len > 0 ? -glm::dot(normal, sunInCamera) / len : 0.0f;
    return std::min(1.0f, ambient + sunIntensity * std::max(0.0f, d));
}

void WorldPass::Begin(const CameraView& view) {
    view_ = view;
    items_.clear();
    verts_.clear();
}

void WorldPass::Add(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c, int order, float depth,
                    Texture* texture, bool blend) {
    const float nearZ = view_.nearClip;
    if (a.p.z < nearZ && b.p.z < nearZ && c.p.z < nearZ) return;
    if (a.p.z > view_.farClip && b.p.z > view_.farClip && c.p.z > view_.farClip) return;
    WorldVertex bufA[kMaxClipPolygon], bufB[kMaxClipPolygon];
    WorldVertex* poly = bufA;
    poly[0] = a, poly[1] = b, poly[2] = c;
    int n = 3;
    if (a.p.z < nearZ || b.p.z < nearZ || c.p.z < nearZ) {
        n = ClipPolygon(poly, n, bufB, [&](const WorldVertex& v) { return v.p.z - nearZ; });
        poly = bufB;
        if (n < 3) return;
    }
    // To pixels; z keeps the camera depth.
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int i = 0; i < n; ++i) {
        glm::vec2 s = view_.Project(poly[i].p);
        poly[i].p.x = s.x, poly[i].p.y = s.y;
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    const SDL_Rect& px = view_.pixels;
    if (x1 < px.x || y1 < px.y || x0 > px.x + px.w || y0 > px.y + px.h) return;
    WorldVertex* other = poly == bufA ? bufB : bufA;
    auto clipTo = [&](auto&& dist) {
        n = ClipPolygon(poly, n, other, dist);
        std::swap(poly, other);
    };
    float gl = px.x - kGuard, gr = px.x + px.w + kGuard, gt = px.y - kGuard, gb = px.y + px.h + kGuard;
    if (x0 < gl) clipTo([&](const WorldVertex& v) { return v.p.x - gl; });
    if (n >= 3 && x1 > gr) clipTo([&](const WorldVertex& v) { return gr - v.p.x; });
    if (n >= 3 && y0 < gt) clipTo([&](const WorldVertex& v) { return v.p.y - gt; });
    if (n >= 3 && y1 > gb) clipTo([&](const WorldVertex& v) { return gb - v.p.y; });
    if (n < 3) return;

    auto first = static_cast<uint32_t>(verts_.size());
    EmitPolygon(poly, n, texture != nullptr, verts_);
    auto count = static_cast<uint32_t>(verts_.size()) - first;
    if (count == 0) return;
    items_.push_back({order, depth, static_cast<uint32_t>(items_.size()), first, static_cast<uint16_t>(count),
                      blend, texture});
}

void WorldPass::AddScreenRect(const SDL_FRect& r, glm::vec4 uv, Color color, int order, float depth,
                              Texture* texture) {
    const SDL_Rect& px = view_.pixels;
    if (r.w <= 0 || r.h <= 0 || r.x > px.x + px.w || r.y > px.y + px.h || r.x + r.w < px.x ||
        r.y + r.h < px.y)
        return;
    if (r.w > kGuard || r.h > kGuard) return;
    const WorldVertex c[4] = {{{r.x, r.y, depth}, color, {uv.x, uv.y}},
                              {{r.x + r.w, r.y, depth}, color, {uv.z, uv.y}},
                              {{r.x + r.w, r.y + r.h, depth}, color, {uv.z, uv.w}},
                              {{r.x, r.y + r.h, depth}, color, {uv.x, uv.w}}};
    auto first = static_cast<uint32_t>(verts_.size());
    EmitPolygon(c, 4, texture != nullptr, verts_);
    items_.push_back({order, depth, static_cast<uint32_t>(items_.size()), first,
                      static_cast<uint16_t>(verts_.size() - first), true, texture});
}

void WorldPass::Draw(SDL_Renderer* renderer, GeometryBatch& batch) {
    order_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) order_[i] = static_cast<uint32_t>(i);
    std::sort(order_.begin(), order_.end(), [&](uint32_t x, uint32_t y) {
        const Item &a = items_[x], &b = items_[y];
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
    for (uint32_t idx : order_) {
        const Item& it = items_[idx];
        SDL_Texture* tex = it.texture ? it.texture->Get(renderer) : nullptr;
        if (it.texture && !tex) continue;
        batch.SetState(tex, it.blend || tex ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, &view_.pixels);
        batch.AddTriangles(&verts_[it.first], it.count);
    }
    batch.Flush();
}

}  // namespace engine
