#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// How a root canvas scales from its reference resolution. MatchWidthOrHeight blends the two by
// matchWidthOrHeight; Expand keeps the whole reference on screen (the width is matched when the
// screen is narrower than the reference's aspect, the height when it is wider); Shrink fills the
// screen with the reference (the other side is cut).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// A screen-space overlay canvas. A root canvas (one with no canvas above it) sizes its
// RectTransform to the screen in canvas units, scaled from the reference resolution, and places
// it so that UI world space is screen pixels with y up (origin at the lower-left corner). Root
// canvases draw by sortingOrder, then in hierarchy order; inside a canvas, children draw after
// their parent, in sibling order.
class Canvas : public Behaviour {
  public:
    Canvas() = default;
    ENGINE_CLONEABLE(Canvas)

    int sortingOrder = 0;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, in between blends them logarithmically.
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit for the current screen, times the user scale.
    float scaleFactor() const;
    // A factor on every root canvas's scale, the player's interface size (1 by default).
    static void SetUserScale(float scale);
    static float userScale();
    bool isRootCanvas() const;
    // The root canvas this one belongs to (itself for a root).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    void OnEnable() override;
    void OnDisable() override { Unlist(); }
    ~Canvas() override { Unlist(); }

    // Sizes and places the root rectangle for the current screen (a root canvas only).
    void UpdateRootRect();

    // Enabled canvases, roots and nested.
    static const std::vector<Canvas*>& allCanvases();
    // Root canvases on active objects in drawing order (back to front).
    static const std::vector<Canvas*>& RootsInDrawOrder();
    // Root rectangles and layout groups brought up to date.
    static void ForceUpdateCanvases();

  private:
    void Unlist();
    struct Slot {
        int index = -1;
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
    } slot_;
};

}  // namespace engine
