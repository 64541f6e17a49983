#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Texture;

// Exact-size, tinted copies of texture regions, made once and kept while they are drawn. The
// software renderer copies a texture unscaled and untinted several times faster than it scales
// or tints on the way, and most regions are drawn at the same size frame after frame.
class ScaledCopies {
  public:
    // `src` of `texture` scaled to w x h pixels (as the texture filters) and multiplied by `tint`;
    // null when the copy would be large or cannot be made, and the first frame it is asked for. A render
    // target's pixels are read back from `renderer`, which is left drawing into the target it was.
    // `core` (when given) is the largest rectangle of the copy whose pixels are all opaque (empty
    // when there is none, the whole copy when every pixel is): blending it is copying it.
    Texture* Get(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& src, int w, int h, SDL_Color tint,
                 SDL_Rect* core = nullptr);
    // Copies unused for a while are let go.
    void EndFrame();
    size_t size() const { return entries_.size(); }

  private:
    struct Key {
        const Texture* texture;
        uint64_t revision;
        int sx, sy, sw, sh, w, h;
        uint32_t tint;
        bool linear;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::shared_ptr<Texture> copy;
        uint64_t lastFrame = 0;
        SDL_Rect core{0, 0, 0, 0};
    };
    std::unordered_map<Key, Entry, KeyHash> entries_;
    uint64_t frame_ = 0;
    size_t pixels_ = 0;
};

}  // namespace engine
