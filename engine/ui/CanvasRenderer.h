#pragma once
#include <SDL.h>

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class GeometryBatch;

// One graphic as the canvases see it this frame.
struct UIElement {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // its root canvas
    float scaleFactor = 1.0f;
    glm::mat4 world{1.0f};  // local space to UI world space (screen pixels, y up)
    float alpha = 1.0f;     // product of the canvas groups above it
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};  // screen pixels, y down
};

// Walks the root canvases: lays them out, lists their graphics back to front, and draws them.
class CanvasRenderer {
  public:
    // Updates root rectangles and layouts, then lists every drawn graphic back to front.
    static const std::vector<UIElement>& Collect();
    // The same for a touch at `screen` (pixels, y down): only the graphics that block touches
    // and that no mask hides at that pixel. Both lists share one buffer, valid until the next call.
    static const std::vector<UIElement>& CollectTouchable(glm::vec2 screen);
    // The pixel a touch at `screen` falls in, as masks test it.
    static SDL_Point TouchPixel(glm::vec2 screen);
    static void DrawAll(SDL_Renderer* renderer, GeometryBatch& batch);
    // UI world (y up) to screen pixels (y down) and back.
    static glm::vec2 ToScreen(const glm::vec3& uiWorld);
    static glm::vec3 ToUIWorld(const glm::vec2& screen);
    // A UI world point in the local plane of `localToWorld` (its x-y part); false when that
    // part cannot be inverted (an element scaled to nothing).
    static bool WorldToLocal(const glm::mat4& localToWorld, glm::vec2 world, glm::vec2& local);
};

}  // namespace engine
