/*
 * Paints a flat picture on the CPU, either straight into the surface the software renderer draws
 * to or into a streaming texture that the caller copies over afterwards. Begin tries the surface
 * first through Resume and falls back to the texture; both routes leave pixels_, pitch_ and area_
 * set, so FillTriangle writes the same way for either. End closes the picture, and a non-null
 * pixels_ is what marks one as open between the calls.
 */
#include "engine/render/detail/SoftwarePicture.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Packs a colour as one ARGB8888 value: r 1, g 2, b 3, a 255 gives 0xFF010203.
uint32_t Argb(SDL_Color c) {
    return (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

}  // namespace

uint8_t* SoftwarePicture::InPlace(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Surface* target) {
    // With a render target set the renderer draws into that texture, so writing to the surface
    // would miss it.
    if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_GetRenderTarget(renderer))
        return nullptr;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    const SDL_Rect inViewport{0, 0, viewport.w, viewport.h}, bounds{0, 0, target->w, target->h};
    // The area counts from the viewport's corner: x 10 in a viewport at x 100 is column 110 of the
    // surface.
    SDL_Rect inTarget{area.x + viewport.x, area.y + viewport.y, area.w, area.h}, met;
    // Entirely inside the viewport and the surface, as the copy would be after its clipping.
    if (!SDL_IntersectRect(&area, &inViewport, &met) || !SDL_RectEquals(&met, &area) ||
        !SDL_IntersectRect(&inTarget, &bounds, &met) || !SDL_RectEquals(&met, &inTarget))
        return nullptr;
    // What SDL has yet to draw goes first: the picture paints over it.
    SDL_RenderFlush(renderer);
    return static_cast<uint8_t*>(target->pixels) + inTarget.y * target->pitch + inTarget.x * 4;
}

bool SoftwarePicture::Paintable(SDL_Renderer* renderer, const SDL_Rect& area) {
    if (!renderer || area.w <= 0 || area.h <= 0) return false;
    SDL_RendererInfo info;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) && sx == 1 &&
           sy == 1;
}

bool SoftwarePicture::Resume(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Surface* target) {
    // Cleared first, so that after a failure FillTriangle and End do nothing.
    pixels_ = nullptr;
    uint8_t* pixels = Paintable(renderer, area) ? InPlace(renderer, area, target) : nullptr;
    if (!pixels) return false;
    area_ = area;
    pixels_ = pixels;
    pitch_ = target->pitch;
    inPlace_ = true;
    return true;
}

bool SoftwarePicture::Begin(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Color background,
                            SDL_Surface* target) {
    const uint32_t fill = Argb(background);
    if (Resume(renderer, area, target)) {
        for (int y = 0; y < area.h; ++y)
            std::fill_n(reinterpret_cast<uint32_t*>(pixels_ + y * pitch_), area.w, fill);
        return true;
    }
    if (!Paintable(renderer, area)) return false;
    area_ = area;
    inPlace_ = false;
    // The texture is kept from picture to picture and made anew only for another renderer or size;
    // after a failed creation it is null, which makes the next call try again.
    if (!texture_ || renderer != renderer_ || area.w != w_ || area.h != h_) {
        texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         area.w, area.h));
        renderer_ = renderer;
        w_ = area.w, h_ = area.h;
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    // Locked pixels need not hold the old contents, so the whole texture is filled before any
    // triangle. The pitch may exceed w_ * 4, hence the fill row by row.
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch_) != 0) return false;
    pixels_ = static_cast<uint8_t*>(pixels);
    for (int y = 0; y < h_; ++y) std::fill_n(reinterpret_cast<uint32_t*>(pixels_ + y * pitch_), w_, fill);
    return true;
}

void SoftwarePicture::FillTriangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color) {
    if (!pixels_) return;
    spans_.clear();
    AppendTriangleSpans(a, b, c, area_, spans_);
    const uint32_t fill = Argb(color);
    // Spans are in the same coordinates as area_, so its corner is subtracted to index the pixels;
    // x1 is exclusive.
    for (const PixelSpan& s : spans_)
        std::fill_n(reinterpret_cast<uint32_t*>(pixels_ + (s.y - area_.y) * pitch_) + (s.x0 - area_.x),
                    s.x1 - s.x0, fill);
}

SDL_Texture* SoftwarePicture::End() {
    if (!pixels_) return nullptr;
    pixels_ = nullptr;
    if (inPlace_) return nullptr;
    SDL_UnlockTexture(texture_.get());
    return texture_.get();
}

}  // namespace engine
