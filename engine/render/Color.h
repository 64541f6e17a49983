/*
 * Holds a colour as four floats that arithmetic leaves unclamped, with clamping applied in Lerp
 * and in the conversion back to bytes.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

struct SDL_Color;

namespace engine {

// Linear 0..1 colour with alpha; multiplies component-wise.
struct Color {
    // Defaults to opaque white, which leaves another colour unchanged when multiplied.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Gray(float v, float a = 1) { return {v, v, v, a}; }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing when it does not parse.
    static std::optional<Color> FromHex(std::string_view hex);

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Compares the floats exactly, so nearly equal results of arithmetic count as different.
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // t is clamped, so 1.5 gives y rather than a colour beyond it.
    static Color Lerp(const Color& x, const Color& y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 127.5 + 0.5 = 128.
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
    SDL_Color ToSDL() const;
};

}  // namespace engine
