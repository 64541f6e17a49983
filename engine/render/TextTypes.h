#pragma once
#include <string>

#include "engine/render/Color.h"

namespace engine {

// Where text sits in its rectangle (and how its lines align).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left / top, 0.5 centre, 1 right / bottom.
inline float HorizontalFraction(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
inline float VerticalFraction(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

// One block of text to lay out in pixels.
struct TextSettings {
    std::string text;
    int pixelSize = 32;
    // Colour of untagged text; rich tags override it. Alpha is applied when drawing, not here.
    Color color = Color::White();
    // Lines wrap at this width in pixels; 0 keeps each line whole.
    int wrapWidth = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool bold = false;
    float lineSpacing = 1.0f;

    bool operator==(const TextSettings&) const = default;
};

}  // namespace engine
