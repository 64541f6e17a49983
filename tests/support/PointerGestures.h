#pragma once
#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

namespace grove::testing {

// Gestures through the real pointer path: each event is fed at the start of its own 1/60 s frame.
void PointerDown(glm::vec2 screen);
void PointerMoveTo(glm::vec2 screen);
void PointerUp(glm::vec2 screen);
void PointerTap(glm::vec2 screen);
void PointerDrag(glm::vec2 from, glm::vec2 to, int steps);
// The screen point (pixels, y down) at the centre of a canvas rectangle.
glm::vec2 ScreenCentre(const engine::RectTransform& rect);

}  // namespace grove::testing
