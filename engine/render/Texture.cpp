/*
 * Keeps pixels in a CPU surface and copies them to SDL textures when a renderer asks, for one
 * renderer at a time. Get makes a copy of the whole texture, which for a deferred one starts
 * unpainted and is filled by PaintRegions; GetRegion makes a separate small copy per region
 * instead. MarkDirty ends deferral and has the next Get upload everything, while ReleaseGpu drops
 * both kinds of copy. The file-wide state is the set of live textures, which ReleaseAll searches
 * by owner, a count of GPU copies and the counter behind revisions.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A function-local static is ready for the first texture, even one made during static
// initialization. It is complete before the static in White is, so it is destroyed after it.
std::unordered_set<Texture*>& Live() {
    static std::unordered_set<Texture*> live;
    return live;
}
int g_gpuCount = 0;
uint64_t g_revisions = 0;

SDL_Surface* NewSurface(int w, int h) {
    // SDL clears the pixels of a new surface.
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

Texture::Texture(int width, int height, SDL_Surface* surface, bool target, std::string name)
    : width_(width),
      height_(height),
      surface_(surface),
      target_(target),
      revision_(++g_revisions),
      name_(std::move(name)) {
    Live().insert(this);
}

Texture::~Texture() {
    ReleaseGpu();
    if (surface_) SDL_FreeSurface(surface_);
    Live().erase(this);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The source is freed even when conversion failed, since ownership passed to this
        // function.
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    int w = surface->w, h = surface->h;
    return std::shared_ptr<Texture>(new Texture(w, h, surface, false, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, const uint8_t* rgba, std::string name) {
    SDL_Surface* s = NewSurface(width, height);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, which is in bytes and may exceed width * 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
            // Packs by value, so byte order does not matter: bytes 255, 128, 0, 255 become
            // 0xFFFF8000.
            row[x] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    }
    return std::shared_ptr<Texture>(new Texture(width, height, s, false, std::move(name)));
}

std::shared_ptr<Texture> Texture::Blank(int width, int height, std::string name) {
    SDL_Surface* s = NewSurface(width, height);
    if (!s) return nullptr;
    // The size is taken from the surface because NewSurface raises a zero or negative size to one.
    return std::shared_ptr<Texture>(new Texture(s->w, s->h, s, false, std::move(name)));
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::vector<SDL_Rect> regions,
                                           RegionPainter paint, std::string name) {
    auto t = std::shared_ptr<Texture>(
        new Texture(std::max(1, width), std::max(1, height), nullptr, false, std::move(name)));
    t->regions_ = std::move(regions);
    t->paint_ = std::move(paint);
    return t;
}

// Makes a deferred texture's pixels on first use by painting every region at its own place;
// surface_ is mutable so that reading can do this. Later calls return the same surface until an
// upload drops it.
SDL_Surface* Texture::surface() const {
    if (!surface_ && paint_) {
        surface_ = NewSurface(width_, height_);
        if (surface_)
            for (size_t i = 0; i < regions_.size(); ++i) paint_(i, surface_, regions_[i].x, regions_[i].y);
    }
    return surface_;
}

bool Texture::UploadRegion(size_t i, SDL_Texture* copy, const SDL_Rect* at) {
    const SDL_Rect& r = regions_[i];
    // Existing pixels are uploaded from where the region starts: r.y rows down and r.x pixels of 4
    // bytes across.
    if (surface_)
        return SDL_UpdateTexture(copy, at,
                                 static_cast<uint8_t*>(surface_->pixels) + r.y * surface_->pitch + r.x * 4,
                                 surface_->pitch) == 0;
    // Painted apart, so the rest of the texture needs neither pixels nor painting.
    SDL_Surface* part = NewSurface(r.w, r.h);
    if (!part) return false;
    paint_(i, part, 0, 0);
    bool ok = SDL_UpdateTexture(copy, at, part->pixels, part->pitch) == 0;
    SDL_FreeSurface(part);
    return ok;
}

void Texture::PaintRegions(const SDL_Rect& area) {
    if (!gpu_ || unpainted_.empty()) return;
    // Sprites are drawn again and again: an area just served needs nothing more.
    if (SDL_RectEquals(&area, &lastPainted_)) return;
    for (size_t k = 0; k < unpainted_.size();) {
        const size_t i = unpainted_[k];
        const SDL_Rect& r = regions_[i];
        // Rectangles that only share an edge do not meet, so a neighbouring region stays
        // unpainted.
        if (r.x >= area.x + area.w || area.x >= r.x + r.w || r.y >= area.y + area.h || area.y >= r.y + r.h) {
            ++k;
            continue;
        }
        // On failure the region stays listed and lastPainted_ keeps its old value, so a later call
        // for this area tries again.
        if (!UploadRegion(i, gpu_, &r)) return;
        // The last entry fills the gap, and k stays put so that the moved entry is tested too.
        unpainted_[k] = unpainted_.back();
        unpainted_.pop_back();
    }
    lastPainted_ = area;
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height, std::string name) {
    return std::shared_ptr<Texture>(
        new Texture(std::max(1, width), std::max(1, height), nullptr, true, std::move(name)));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        const uint8_t px[4] = {255, 255, 255, 255};
        auto t = FromRGBA(1, 1, px, "white");
        t->SetLinearFilter(false);
        return t;
    }();
    return white;
}

uint32_t Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const SDL_Surface* s = surface();
    if (!s) return 0;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Dropping paint_ makes the surface the only source of the pixels, which stops Get from freeing it
// after the upload. A deferred texture must therefore have had surface() called before this.
// Region copies are released because they show the old pixels.
void Texture::MarkDirty() {
    ReleaseRegionCopies();
    dirty_ = true;
    paint_ = nullptr;
    regions_.clear();
    unpainted_.clear();
    revision_ = ++g_revisions;
}

void Texture::SetLinearFilter(bool linear) {
    linear_ = linear;
    // Existing copies are switched in place; later ones take linear_ in CreateCopy.
    if (gpu_) SDL_SetTextureScaleMode(gpu_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    for (SDL_Texture* copy : regionGpu_)
        if (copy) SDL_SetTextureScaleMode(copy, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void Texture::ReleaseRegionCopies() {
    for (SDL_Texture* copy : regionGpu_)
        if (copy) {
            SDL_DestroyTexture(copy);
            --g_gpuCount;
        }
    regionGpu_.clear();
}

// Returns the texture to having no copies or owner. Setting dirty_ makes the next Get upload
// again, and the new revision tells holders of derived copies that theirs are stale.
void Texture::ReleaseGpu() {
    if (gpu_) {
        SDL_DestroyTexture(gpu_);
        --g_gpuCount;
    }
    ReleaseRegionCopies();
    gpu_ = nullptr;
    owner_ = nullptr;
    dirty_ = true;
    unpainted_.clear();
    // A render target's pixels go with its GPU copy.
    revision_ = ++g_revisions;
}

SDL_Texture* Texture::CreateCopy(SDL_Renderer* renderer, SDL_TextureAccess access, int w, int h) {
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (!copy) {
        failed_ = true;
        Log::Error("Texture \"" + name_ + "\" could not be created: " + SDL_GetError());
        return nullptr;
    }
    ++g_gpuCount;
    // Set only once a copy exists; ReleaseAll relies on it to find the textures to release.
    owner_ = renderer;
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return copy;
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    // An SDL texture works only with the renderer that created it, so a change of renderer drops
    // the old copies.
    if (owner_ && owner_ != renderer) ReleaseGpu();
    if (!gpu_) {
        if (failed_) return nullptr;
        gpu_ = CreateCopy(renderer, target_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width_,
                          height_);
        if (!gpu_) return nullptr;
        // A render target has no surface to upload; its pixels come from drawing.
        dirty_ = !target_;
        // Pixels not made yet are made a region at a time, as they are drawn.
        if (paint_ && !surface_) {
            // Left dirty, the copy would make the block below call surface() and paint every
            // region at once.
            dirty_ = false;
            unpainted_.resize(regions_.size());
            for (size_t i = 0; i < regions_.size(); ++i) unpainted_[i] = i;
            // An empty rectangle differs from any real area, so the first PaintRegions call is not
            // skipped.
            lastPainted_ = {0, 0, 0, 0};
        }
    }
    if (dirty_ && surface()) {
        SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch);
        dirty_ = false;
        unpainted_.clear();
        // With paint_ still set the pixels are unmodified and can be made again, so their memory
        // is released. Other textures keep their surface.
        if (paint_) {
            SDL_FreeSurface(surface_);
            surface_ = nullptr;
        }
    }
    return gpu_;
}

SDL_Texture* Texture::GetRegion(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Point& origin) {
    if (!renderer || !hasRegions() || failed_) return nullptr;
    size_t i = 0;
    for (; i < regions_.size(); ++i) {
        const SDL_Rect& r = regions_[i];
        // Touching the region's far edge counts as inside: x 32 with width 32 fits a region 64
        // wide at 0. The first region that fits is used.
        if (area.x >= r.x && area.y >= r.y && area.x + area.w <= r.x + r.w && area.y + area.h <= r.y + r.h)
            break;
    }
    if (i == regions_.size()) return nullptr;
    if (owner_ && owner_ != renderer) ReleaseGpu();
    // Adds empty slots on first use or after a release; at full size it leaves existing copies
    // alone.
    regionGpu_.resize(regions_.size(), nullptr);
    const SDL_Rect& r = regions_[i];
    origin = {r.x, r.y};
    if (regionGpu_[i]) return regionGpu_[i];
    SDL_Texture* copy = CreateCopy(renderer, SDL_TEXTUREACCESS_STATIC, r.w, r.h);
    if (!copy) return nullptr;
    UploadRegion(i, copy, nullptr);
    regionGpu_[i] = copy;
    // Every region uploaded: the pixels go, as after a whole upload, and are made again on demand.
    if (surface_ && std::all_of(regionGpu_.begin(), regionGpu_.end(), [](SDL_Texture* t) { return t; })) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return copy;
}

// Call this before SDL_DestroyRenderer, which frees the renderer's textures itself and would leave
// these pointers dangling. ReleaseGpu does not change the live set, so the loop stays valid.
void Texture::ReleaseAll(SDL_Renderer* renderer) {
    for (Texture* t : Live())
        if (t->owner_ == renderer) t->ReleaseGpu();
}

int Texture::liveGpuTextures() {
    return g_gpuCount;
}

}  // namespace engine
