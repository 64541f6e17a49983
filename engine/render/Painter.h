#pragma once
#include <SDL.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/TextTypes.h"
#include "engine/render/Texture.h"

namespace engine {

// Paints anti-aliased shapes and text into an ARGB8888 surface with straight-alpha "over"
// blending; content uses it to draw icons and atlases. Coordinates are pixels relative to the
// painted area's top-left corner, y down; nothing is drawn outside the area.
class Painter {
  public:
    // The strokes of a recording painter, replayed in order onto a painter over the real pixels.
    using Script = std::vector<std::function<void(Painter&)>>;

    // Paints into `area` of `surface` (the whole surface when area is empty). The surface must be
    // ARGB8888.
    explicit Painter(SDL_Surface* surface, SDL_Rect area = {0, 0, 0, 0});
    // Paints into a texture's pixels and marks the texture for upload.
    explicit Painter(Texture& texture, SDL_Rect area = {0, 0, 0, 0});
    // Records every stroke for a width x height area into `script` instead of painting, so the
    // pixels can be made when they are first needed.
    Painter(std::shared_ptr<Script> script, int width, int height);

    int width() const { return area_.w; }
    int height() const { return area_.h; }
    bool valid() const { return surface_ != nullptr || script_ != nullptr; }
    // Runs every recorded stroke onto `target`.
    static void Replay(const Script& script, Painter& target);

    // Sets every pixel of the area (no blending).
    void Clear(Color c = Color::Clear());
    void FillRect(float x, float y, float w, float h, Color c);
    void FillRoundedRect(float x, float y, float w, float h, float radius, Color c);
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness, Color c);
    void FillCircle(float cx, float cy, float radius, Color c);
    void Ring(float cx, float cy, float radius, float thickness, Color c);
    // A disc whose alpha falls from the centre to nothing at the rim (a soft shadow); `hardness`
    // is the share of the radius that stays at full alpha.
    void SoftCircle(float cx, float cy, float radius, Color c, float hardness = 0.0f) {
        SoftEllipse(cx, cy, radius, radius, c, hardness);
    }
    void SoftEllipse(float cx, float cy, float rx, float ry, Color c, float hardness = 0.0f);
    // An elliptical ring whose width is `thickness` times the radii.
    void EllipseRing(float cx, float cy, float rx, float ry, float thickness, Color c);
    // A thick segment with round caps.
    void Line(float x0, float y0, float x1, float y1, float thickness, Color c);
    // A filled polygon (any winding; self-intersections fill by the even-odd rule).
    void FillPolygon(const std::vector<glm::vec2>& points, Color c);
    void VerticalGradient(float x, float y, float w, float h, Color top, Color bottom);
    // Text laid out in the box (wrapping at its width) and placed by `align`; false when no font
    // (a recording painter learns that only on replay and answers true).
    bool DrawText(std::string_view text, float x, float y, float w, float h, int pixelSize, Color c,
                  TextAnchor align = TextAnchor::MiddleCenter, bool bold = false);
    // Composites an ARGB8888 surface with its top-left corner at (x, y).
    void Blit(const SDL_Surface* src, int x, int y, float alpha = 1.0f);

    // One pixel "over" blend with coverage 0..1.
    void BlendPixel(int x, int y, Color c, float coverage);

    // Straight-alpha "over" of one ARGB pixel onto another.
    static uint32_t Over(uint32_t dst, uint32_t src);

  private:
    // True when the painter records: `stroke` is kept for the replay instead of run now.
    template <class Stroke>
    bool Recorded(Stroke&& stroke);
    // Shades every pixel of the box whose signed distance (negative inside) gives coverage. The
    // distance must be a true one (changing by at most one per pixel): runs of pixels far inside
    // or outside are filled or skipped without it.
    template <class Sdf>
    void FillSdf(float x0, float y0, float x1, float y1, Color c, Sdf&& sdf);
    uint32_t* Row(int y) const;

    SDL_Surface* surface_ = nullptr;
    SDL_Rect area_{0, 0, 0, 0};
    std::shared_ptr<Script> script_;
};

// Packs sprite cells into atlas pages: Add reserves a cell and returns a painter that records the
// cell's strokes; Build hands out the atlas. Each page is halved while its cells still fit and is
// painted when its pixels are first needed (drawn or read), so an atlas nobody shows costs no
// painting.
class AtlasBuilder {
  public:
    explicit AtlasBuilder(std::string name, int pageWidth = 1024, int pageHeight = 1024, int padding = 2);

    // A painter over a fresh w x h cell for the sprite `spriteName`; it may be kept and used until
    // Build.
    Painter Add(const std::string& spriteName, int w, int h, glm::vec2 pivot = {0.5f, 0.5f},
                glm::vec4 border = glm::vec4(0.0f));
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The atlas of every cell added (call once).
    std::shared_ptr<class SpriteAtlas> Build();

  private:
    struct Cell {
        std::string name;
        SDL_Rect rect;
        glm::vec2 pivot;
        glm::vec4 border;
        std::shared_ptr<Painter::Script> script;
    };
    struct Page {
        int width, height;
        std::vector<Cell> cells;
    };
    void NewPage(int minW, int minH);
    std::string name_;
    int pageW_, pageH_, pad_;
    int cursorX_ = 0, cursorY_ = 0, shelfH_ = 0;
    std::vector<Page> pages_;
};

}  // namespace engine
