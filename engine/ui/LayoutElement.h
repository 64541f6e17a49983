#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// Overrides the sizes a layout group reads from an element; negative values leave them alone.
class LayoutElement : public Behaviour {
  public:
    ENGINE_CLONEABLE(LayoutElement)
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

// Sizes that layouts read from an element: its LayoutElement, else its layout group, else its
// graphic (text and image sizes), else zero. Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
  public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
