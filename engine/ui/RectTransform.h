#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine {

// An axis-aligned rectangle: position of its lower-left corner and its size (y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// The transform of canvas elements: a rectangle placed relative to the parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of its own rectangle) and a size delta.
//
// The local position (Transform) is the one source of truth for where the element sits, so
// tweens and code that move UI through the local or world position stay consistent;
// anchoredPosition is derived from it: the pivot's offset from the anchor reference point in the
// parent's rectangle. Changing anchors, pivot or size keeps anchoredPosition, and so does a change
// of the parent's rectangle (children follow their anchors). Reparenting keeps the local position.
// UI space is y up; the root canvas maps it to screen pixels.
class RectTransform : public Transform {
  public:
    RectTransform() : Transform(WithRect{}) {}
    // `t` as a RectTransform, or null.
    static RectTransform* Of(Transform* t) {
        return t && t->hasRect() ? static_cast<RectTransform*>(t) : nullptr;
    }
    ENGINE_CLONEABLE(RectTransform)

    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    glm::vec3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const glm::vec3& p);
    // Lower-left and upper-right corners relative to the anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // The rectangle this element would have inside a parent rectangle.
    Rect RectIn(const Rect& parentRect) const;
    // Corners in order lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors and offsets that fill the parent, `inset` in from each side.
    void Stretch(float inset = 0);

    // The parent as a RectTransform, or null.
    RectTransform* parentRect() const;

  private:
    Rect ParentRect() const;
    glm::vec2 AnchorReference(const Rect& parent) const;
    template <class Change>
    void Reshape(Change&& change);
    void ChildrenRectChanged(const Rect& oldRect, const Rect& newRect);
    void ParentRectChanged(const Rect& oldParent, const Rect& newParent);

    // rect() as last computed or set, kept while nothing anywhere was reparented. Every other
    // change of a rectangle goes through Reshape (its own values) or ParentRectChanged (its
    // parent's rectangle), which store the new one. A copy starts without one.
    struct RectCache {
        Rect rect;
        bool valid = false;
        unsigned long long reparents = ~0ull;
        RectCache() = default;
        RectCache(const RectCache&) {}
        RectCache& operator=(const RectCache&) { return *this; }
    };
    void Remember(const Rect& r) const;
    mutable RectCache cache_;
    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
