#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Pixels that can be drawn. The pixels live in an ARGB8888 surface (so procedural painting and
// tests can read them); the GPU copy is made lazily for whichever SDL_Renderer draws it and is
// refreshed after MarkDirty. Render targets have no surface: a camera draws into them.
class Texture {
  public:
    // Takes ownership of `surface` (converted to ARGB8888 when it is another format).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
    // `rgba` holds width * height pixels as bytes R, G, B, A.
    static std::shared_ptr<Texture> FromRGBA(int width, int height, const uint8_t* rgba,
                                             std::string name = {});
    // A transparent texture to paint into.
    static std::shared_ptr<Texture> Blank(int width, int height, std::string name = {});
    // Paints region `index` of a deferred texture with the region's top-left corner at (x, y) of
    // `surface`, which is transparent there.
    using RegionPainter = std::function<void(size_t index, SDL_Surface* surface, int x, int y)>;
    // A transparent texture whose pixels `paint` makes, one region at a time, when they are first
    // needed: a region when it is drawn (see PaintRegions), every region when the pixels are read
    // or painted into. Where regions overlap their pixels must agree; pixels outside them stay
    // transparent. Pixels nobody changed are dropped once uploaded and made again on demand.
    static std::shared_ptr<Texture> Deferred(int width, int height, std::vector<SDL_Rect> regions,
                                             RegionPainter paint, std::string name = {});
    static std::shared_ptr<Texture> RenderTarget(int width, int height, std::string name = {});
    // One opaque white pixel, shared: untextured quads draw with it where a texture is required.
    static const std::shared_ptr<Texture>& White();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    bool isRenderTarget() const { return target_; }
    // Null for render targets.
    SDL_Surface* surface() const;
    // ARGB8888 pixel at (x, y), 0 outside or for render targets.
    uint32_t PixelAt(int x, int y) const;
    // Call after changing the surface's pixels (they are then kept, not made again).
    void MarkDirty();
    // Changes whenever the pixels may have; never the same for two textures, so copies made from
    // one can be told from copies of another that took its place.
    uint64_t revision() const { return revision_; }
    // Linear filtering (the default) or nearest.
    void SetLinearFilter(bool linear);
    bool linearFilter() const { return linear_; }

    // The texture on `renderer`, created or refreshed as needed; null on failure (logged once).
    // A deferred texture's regions are not in it until PaintRegions asks for them.
    SDL_Texture* Get(SDL_Renderer* renderer);
    // Whether some region of the copy made by Get is still unpainted.
    bool hasUnpaintedRegions() const { return !unpainted_.empty(); }
    // Paints the unpainted regions that meet `area` (texture pixels) into the copy made by Get.
    void PaintRegions(const SDL_Rect& area);
    // Whether the pixels are still made a region at a time.
    bool hasRegions() const { return paint_ && !regions_.empty(); }
    // A copy on `renderer` of just the region holding `area`, made (and the region painted) when
    // first asked for, and the region's top-left corner in `origin`; null when no region holds
    // all of `area`. A software renderer draws from these: a copy of the whole texture would
    // cost all its pixels in memory SDL clears, for the few regions a frame shows.
    SDL_Texture* GetRegion(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Point& origin);
    // Drops every GPU copy that belongs to `renderer` (it is being destroyed).
    static void ReleaseAll(SDL_Renderer* renderer);
    // GPU copies alive (for tests and leak checks).
    static int liveGpuTextures();

  private:
    Texture(int width, int height, SDL_Surface* surface, bool target, std::string name);
    void ReleaseGpu();
    void ReleaseRegionCopies();
    // A GPU copy of `w` x `h` on `renderer` with this texture's blending and filter, counted; null
    // on failure (logged, and not tried again).
    SDL_Texture* CreateCopy(SDL_Renderer* renderer, SDL_TextureAccess access, int w, int h);
    // Puts region `i`'s pixels into `copy` at `at` (all of it when null).
    bool UploadRegion(size_t i, SDL_Texture* copy, const SDL_Rect* at);

    int width_, height_;
    mutable SDL_Surface* surface_;
    std::vector<SDL_Rect> regions_;
    RegionPainter paint_;
    // The regions the GPU copy lacks, and the area PaintRegions served last.
    std::vector<size_t> unpainted_;
    SDL_Rect lastPainted_{0, 0, 0, 0};
    bool target_;
    bool linear_ = true;
    bool dirty_ = true;
    bool failed_ = false;
    uint64_t revision_;
    std::string name_;
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    // GetRegion's copies, by region (null where none was asked for); they belong to owner_ too.
    std::vector<SDL_Texture*> regionGpu_;
};

}  // namespace engine
