#include "engine/render/detail/SoftwarePicture.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

uint32_t Argb(SDL_Color c) {
    return (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

}  // namespace

bool SoftwarePicture::Begin(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Color background) {
    pixels_ = nullptr;
    if (!renderer || area.w <= 0 || area.h <= 0) return false;
    SDL_RendererInfo info;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) || sx != 1 ||
        sy != 1)
        return false;
    if (!texture_ || renderer != renderer_ || area.w != w_ || area.h != h_) {
        texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         area.w, area.h));
        renderer_ = renderer;
        w_ = area.w, h_ = area.h;
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch_) != 0) return false;
    pixels_ = static_cast<uint8_t*>(pixels);
    area_ = area;
    const uint32_t fill = Argb(background);
    for (int y = 0; y < h_; ++y) std::fill_n(reinterpret_cast<uint32_t*>(pixels_ + y * pitch_), w_, fill);
    return true;
}

void SoftwarePicture::FillTriangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color) {
    if (!pixels_) return;
    spans_.clear();
    AppendTriangleSpans(a, b, c, area_, spans_);
    const uint32_t fill = Argb(color);
    for (const PixelSpan& s : spans_)
        std::fill_n(reinterpret_cast<uint32_t*>(pixels_ + (s.y - area_.y) * pitch_) + (s.x0 - area_.x),
                    s.x1 - s.x0, fill);
}

SDL_Texture* SoftwarePicture::End() {
    if (!pixels_) return nullptr;
    SDL_UnlockTexture(texture_.get());
    pixels_ = nullptr;
    return texture_.get();
}

}  // namespace engine
