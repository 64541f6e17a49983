/*
 * Converts points between screen pixels and UI space through CanvasRenderer, and tests screen
 * points against a rectangle in its own local space, so the element's rotation and scale are taken
 * into account.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen,
                                                              glm::vec2& local) {
    return CanvasRenderer::WorldToLocal(rect.localToWorldMatrix(),
                                        glm::vec2(CanvasRenderer::ToUIWorld(screen)), local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen) {
    glm::vec2 local;
    // The conversion must come first: it fills `local`, and its failure counts as a miss.
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.rect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const glm::vec3& uiWorld) {
    return CanvasRenderer::ToScreen(uiWorld);
}

glm::vec3 RectTransformUtility::ScreenToWorldPoint(glm::vec2 screen) {
    return CanvasRenderer::ToUIWorld(screen);
}

}  // namespace engine
