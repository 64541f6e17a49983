#include "engine/render/detail/ScaledCopies.h"

#include <vector>

#include "engine/render/Texture.h"

namespace engine {
namespace {
// Larger regions are copied straight from their texture.
constexpr int kMaxCopyPixels = 1 << 20;
// Frames a copy is kept without being drawn, and the pixels all copies may hold before the
// ones not drawn this frame go.
constexpr uint64_t kKeepFrames = 120;
constexpr size_t kMaxPixels = size_t(6) << 20;
}  // namespace

size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    for (uint64_t v :
         {k.revision, uint64_t(uint32_t(k.sx)) << 32 | uint32_t(k.sy),
          uint64_t(uint32_t(k.sw)) << 32 | uint32_t(k.sh), uint64_t(uint32_t(k.w)) << 32 | uint32_t(k.h),
          uint64_t(k.tint) << 1 | uint64_t(k.linear)})
        h = (h ^ std::hash<uint64_t>()(v)) * 0x9E3779B97F4A7C15ull;
    return h;
}

namespace {

// The region of a render target, read back from the renderer.
SDL_Surface* ReadBack(SDL_Renderer* renderer, Texture& target, const SDL_Rect& region) {
    SDL_Texture* gpu = target.Get(renderer);
    if (!gpu) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, region.w, region.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    bool ok = SDL_SetRenderTarget(renderer, gpu) == 0 &&
              SDL_RenderReadPixels(renderer, &region, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    SDL_SetRenderTarget(renderer, was);
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// The largest rectangle of opaque pixels: row by row, the runs of opaque pixels above each column
// are bars, and the largest rectangle under the bars is found with a stack of rising bars.
SDL_Rect OpaqueCore(const SDL_Surface* s) {
    std::vector<int> heights(static_cast<size_t>(s->w) + 1, 0), rising;
    SDL_Rect best{0, 0, 0, 0};
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) heights[x] = (row[x] >> 24) == 255 ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= s->w; ++x) {
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                const int height = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (height * (x - left) > best.w * best.h) best = {left, y - height + 1, x - left, height};
            }
            rising.push_back(x);
        }
    }
    return best;
}

}  // namespace

Texture* ScaledCopies::Get(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& src, int w, int h,
                           SDL_Color tint, SDL_Rect* core) {
    SDL_Rect bounds{0, 0, texture.width(), texture.height()};
    if (w <= 0 || h <= 0 || w * h > kMaxCopyPixels || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 ||
        src.x + src.w > bounds.w || src.y + src.h > bounds.h)
        return nullptr;
    const uint32_t packed =
        (uint32_t(tint.a) << 24) | (uint32_t(tint.r) << 16) | (uint32_t(tint.g) << 8) | tint.b;
    Key key{&texture, texture.revision(), src.x, src.y, src.w, src.h, w, h, packed, texture.linearFilter()};
    auto [it, added] = entries_.try_emplace(key);
    Entry& e = it->second;
    const bool drawnBefore = !added && e.lastFrame != frame_;
    e.lastFrame = frame_;
    if (core) *core = e.core;
    if (e.copy) return e.copy.get();
    // Made the second frame a region is drawn alike: one that changes every frame (a fading
    // particle) is not worth a copy each time.
    if (!drawnBefore) return nullptr;
    // Read only now: a texture that let its pixels go after the upload paints them again.
    SDL_Surface* pixels = texture.isRenderTarget() ? nullptr : texture.surface();
    if (!pixels && !texture.isRenderTarget()) {
        entries_.erase(key);
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        entries_.erase(key);
        return nullptr;
    }
    SDL_Rect from = src;
    SDL_Surface* read = nullptr;
    if (!pixels) {
        pixels = read = ReadBack(renderer, texture, src);
        from = {0, 0, src.w, src.h};
    }
    int stretched = !pixels      ? -1
                    : key.linear ? SDL_SoftStretchLinear(pixels, &from, out, nullptr)
                                 : SDL_SoftStretch(pixels, &from, out, nullptr);
    if (read) SDL_FreeSurface(read);
    if (stretched != 0) {
        SDL_FreeSurface(out);
        entries_.erase(key);
        return nullptr;
    }
    // The tint as the blitter applies it: each channel times the tint's, over 255.
    if (packed != 0xFFFFFFFFu)
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < w; ++x) {
                uint32_t p = row[x];
                uint32_t a = (p >> 24) * tint.a / 255, r = ((p >> 16) & 0xff) * tint.r / 255,
                         g = ((p >> 8) & 0xff) * tint.g / 255, b = (p & 0xff) * tint.b / 255;
                row[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    e.core = OpaqueCore(out);
    e.copy = Texture::FromSurface(out, "copy");
    if (!e.copy) {
        entries_.erase(key);
        return nullptr;
    }
    // Already at its drawn size: filtering would change nothing.
    e.copy->SetLinearFilter(false);
    pixels_ += static_cast<size_t>(w) * h;
    if (core) *core = e.core;
    return e.copy.get();
}

void ScaledCopies::EndFrame() {
    const bool full = pixels_ > kMaxPixels;
    if (full || frame_ % 30 == 0) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            bool stale = full ? it->second.lastFrame != frame_ : it->second.lastFrame + kKeepFrames < frame_;
            if (stale) {
                if (it->second.copy)
                    pixels_ -= static_cast<size_t>(it->second.copy->width()) * it->second.copy->height();
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    ++frame_;
}

}  // namespace engine
