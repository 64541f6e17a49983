#pragma once
#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>

#include "engine/render/TextTypes.h"
#include "engine/render/Texture.h"

namespace engine {

// Text through SDL2_ttf. Fonts are found through fontconfig: "DejaVu Sans" for Latin text and
// "WenQuanYi Micro Hei" for the glyphs it lacks (Chinese). Each character is drawn with the first
// font that has it. UTF-8, <color=#RRGGBB> / <color=#RRGGBBAA> ... </color> tags, '\n' and
// wrapping at word boundaries (anywhere between CJK characters). Without any font nothing is
// drawn and sizes are zero (logged once).
class TextRenderer {
  public:
    static bool available();
    static bool hasCjkFont();
    // Size in pixels of the laid-out block.
    static glm::ivec2 Measure(const TextSettings& settings);
    // A new ARGB8888 surface with the block (the caller frees it); null for empty text or no font.
    static SDL_Surface* Render(const TextSettings& settings);
    // The block as a texture, shared by every caller with equal settings; textures unused for a
    // while are dropped. Null for empty text or no font.
    static std::shared_ptr<Texture> GetTexture(const TextSettings& settings);
    // Textures currently cached.
    static int cachedTextures();
    // Drops cached textures nobody holds that were not asked for in the last `frames` frames.
    static void Trim(int frames);
};

}  // namespace engine
