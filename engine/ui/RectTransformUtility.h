#pragma once
#include <glm/glm.hpp>

namespace engine {

class RectTransform;

// Conversions between screen pixels (y down, as Input) and canvas rectangles.
class RectTransformUtility {
  public:
    // The screen point in the rectangle's local space (pivot at the origin, y up); false when the
    // rectangle cannot be inverted (a zero scale).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen,
                                                   glm::vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen);
    // A UI world point (a canvas element's position) in screen pixels, and back.
    static glm::vec2 WorldToScreenPoint(const glm::vec3& uiWorld);
    static glm::vec3 ScreenToWorldPoint(glm::vec2 screen);
};

}  // namespace engine
