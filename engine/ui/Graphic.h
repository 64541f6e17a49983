#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"

struct SDL_Vertex;

namespace engine {

class Canvas;
class Texture;

// Geometry of one graphic in its RectTransform's local space (y up); uv (0, 0) is the
// texture's top-left corner.
struct UIMesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Texture* texture = nullptr;
    // Round positions to whole pixels when the element is not rotated (keeps text crisp).
    bool snapToPixels = false;

    void Clear();
    // `uv` is u0, v0 (top-left) and u1, v1 (bottom-right).
    void AddQuad(const Rect& r, glm::vec4 uv, Color color);
    void AddVertex(glm::vec2 p, glm::vec2 uv, Color color);
    void AddTriangle(int a, int b, int c);
};

struct UIDrawContext {
    // Screen pixels per canvas unit.
    float scaleFactor = 1.0f;
};

// Something a canvas draws; a touch hits it when raycastTarget is on and the touch lies in its
// rectangle (a transparent graphic still takes touches).
class Graphic : public Behaviour {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    // A second colour multiplied in when drawn (button transitions use it, so code and tweens
    // keep owning `color`).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Fills `mesh` for drawing; an empty mesh draws nothing.
    virtual void Populate(UIMesh& mesh, const UIDrawContext& context) = 0;
    // A finer hit test after the rectangle test, in local coordinates.
    virtual bool Raycast(glm::vec2 /*localPoint*/) const { return true; }
    // Natural size for layouts, in canvas units; negative when it has none.
    virtual float preferredWidth() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }

    // The colour drawn: colour times tint.
    Color drawColor() const { return color * tint_; }

  private:
    Color tint_ = Color::White();
};

}  // namespace engine
