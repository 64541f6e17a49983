#include "engine/render/detail/SolidFills.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
constexpr int kMaxSide = 4096;
constexpr uint64_t kKeepFrames = 120;
// Colours and pixels kept at once; more are filled the ordinary way until some go unused.
constexpr size_t kMaxColours = 24;
constexpr size_t kMaxPixels = size_t(4) << 20;

int Grown(int needed, int had) {
    return std::max(had, std::min(kMaxSide, (needed + 63) & ~63));
}
}  // namespace

bool SolidFills::Fill(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color c, SDL_BlendMode blend) {
    if (rect.w <= 0 || rect.h <= 0) return true;
    const bool write = blend == SDL_BLENDMODE_NONE;
    // Only plain writes and alpha blending have a faster copy.
    if (!write && blend != SDL_BLENDMODE_BLEND) return false;
    if (rect.w + 1 > kMaxSide || rect.h > kMaxSide) return false;
    // A blend takes the colour without alpha and blends with the alpha modulation.
    const uint64_t key = write ? (uint64_t(1) << 32) | (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) |
                                     (uint32_t(c.g) << 8) | c.b
                               : (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        if (entries_.size() >= kMaxColours) return false;
        it = entries_.emplace(key, Entry{}).first;
    }
    Entry& e = it->second;
    e.lastFrame = frame_;
    // One texel more than wide: the copy starts at the second.
    if (!e.texture || e.w < rect.w + 1 || e.h < rect.h) {
        int w = Grown(rect.w + 1, e.w), h = Grown(rect.h, e.h);
        size_t grown = pixels_ - static_cast<size_t>(e.w) * e.h + static_cast<size_t>(w) * h;
        if (grown > kMaxPixels) return false;
        // A blend needs a texture without alpha for the fast blitter.
        SDL_Texture* t =
            SDL_CreateTexture(renderer, write ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                              SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) return false;
        const uint32_t texel =
            (uint32_t(write ? c.a : 255) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, texel);
        SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
        e.texture.reset(t);
        e.w = w, e.h = h;
        pixels_ = grown;
    }
    SDL_Texture* gpu = e.texture.get();
    SDL_SetTextureBlendMode(gpu, blend);
    SDL_SetTextureAlphaMod(gpu, write ? 255 : c.a);
    const SDL_Rect src{1, 0, rect.w, rect.h};
    return SDL_RenderCopy(renderer, gpu, &src, &rect) == 0;
}

void SolidFills::EndFrame() {
    if (frame_ % 30 == 0) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.lastFrame + kKeepFrames < frame_) {
                pixels_ -= static_cast<size_t>(it->second.w) * it->second.h;
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    ++frame_;
}

}  // namespace engine
