/*
 * Derives each element's rectangle from its parent's rectangle and keeps anchored positions steady
 * while either one changes. Setters that alter anchors, pivot or size return early on an equal
 * value and otherwise go through Reshape, which passes a changed rectangle down through
 * ChildrenRectChanged and ParentRectChanged. These two recurse until a rectangle comes out the
 * same. Reads of rect() use the cached result, or climb the parents when an object has been
 * reparented since it was stored.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    return Of(parent());
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = parentRect()) return p->rect();
    // A missing or non-rectangle parent counts as an empty rectangle at the origin, so the size is
    // then sizeDelta alone.
    return {};
}

// Interpolates between the anchors by the pivot. For a parent spanning -100 to 100, anchors 0 and
// 1 and pivot 0.25 give fraction 0.25, so the reference is -50.
glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.min() + parent.size() * anchor;
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // With a parent 200 wide, anchors 0 and 1 and a size delta of -20, the width is 180; pivot 0.5
    // then starts it at -90.
    glm::vec2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    glm::vec2 min = -pivot_ * size;
    return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    if (!cache_.valid || cache_.reparents != reparentCount()) Remember(RectIn(ParentRect()));
    return cache_.rect;
}

void RectTransform::Remember(const Rect& r) const {
    cache_.rect = r;
    cache_.valid = true;
    cache_.reparents = reparentCount();
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(localPosition()) - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    glm::vec2 local = AnchorReference(ParentRect()) + p;
    SetLocalPosition({local.x, local.y, localPosition().z});
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition(), localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& p) {
    glm::vec2 local = AnchorReference(ParentRect()) + glm::vec2(p);
    SetLocalPosition({local.x, local.y, p.z});
}

template <class Change>
void RectTransform::Reshape(Change&& change) {
    Rect parent = ParentRect();
    // Must be taken before change() runs, because the reference point depends on the anchors and
    // pivot being changed.
    glm::vec2 anchored = glm::vec2(localPosition()) - AnchorReference(parent);
    Rect before = RectIn(parent);
    change();
    Rect after = RectIn(parent);
    Remember(after);
    glm::vec2 local = AnchorReference(parent) + anchored;
    SetLocalPosition({local.x, local.y, localPosition().z});
    // A pivot change alone also counts, since it shifts the rectangle's corner around the origin
    // that children are placed from.
    if (!(after == before)) ChildrenRectChanged(before, after);
}

void RectTransform::ChildrenRectChanged(const Rect& oldRect, const Rect& newRect) {
    for (Transform* child : children())
        if (auto* rt = Of(child)) rt->ParentRectChanged(oldRect, newRect);
}

void RectTransform::ParentRectChanged(const Rect& oldParent, const Rect& newParent) {
    // The local position still belongs to the old parent rectangle, so the offset is measured
    // against that one. If the parent's right edge goes from 100 to 150, a child anchored there
    // moves by 50.
    glm::vec2 anchored = glm::vec2(localPosition()) - AnchorReference(oldParent);
    Rect before = RectIn(oldParent), after = RectIn(newParent);
    Remember(after);
    glm::vec2 local = AnchorReference(newParent) + anchored;
    SetLocalPosition({local.x, local.y, localPosition().z});
    if (!(after == before)) ChildrenRectChanged(before, after);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    if (v == anchorMin_) return;
    Reshape([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (v == anchorMax_) return;
    Reshape([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    Reshape([&] { anchorMin_ = min, anchorMax_ = max; });
}
void RectTransform::SetPivot(glm::vec2 v) {
    if (v == pivot_) return;
    Reshape([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v == sizeDelta_) return;
    Reshape([&] { sizeDelta_ = v; });
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

// Moves the lower-left corner and leaves the upper-right one in place. With size delta 100, pivot
// 0.5 and anchored position 0, going from -50 to -30 gives size delta 80 and position 10, so the
// upper corner stays at 50.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    glm::vec2 offset = v - offsetMin();
    glm::vec2 anchored = anchoredPosition() + offset * (glm::vec2(1.0f) - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - offsetMax();
    glm::vec2 anchored = anchoredPosition() + offset * pivot_;
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchored);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {glm::vec3(r.xMin(), r.yMin(), 0), glm::vec3(r.xMin(), r.yMax(), 0),
            glm::vec3(r.xMax(), r.yMax(), 0), glm::vec3(r.xMax(), r.yMin(), 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    glm::mat4 m = localToWorldMatrix();
    for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    glm::vec2 sd = sizeDelta_;
    // Solves RectIn for the size delta: 180 wide in a parent of 200 with anchors 0 and 1 needs
    // -20.
    sd[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchorValue = end ? 1.0f : 0.0f;
    glm::vec2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_;
    amin[axis] = anchorValue;
    amax[axis] = anchorValue;
    sd[axis] = size;
    SetAnchors(amin, amax);
    SetSizeDelta(sd);
    // Layouts call this for every child every frame: the parent's rectangle is looked up once.
    const glm::vec2 reference = AnchorReference(ParentRect());
    // Read after the setters above, which may have moved the element; the other axis keeps this
    // value.
    glm::vec3 local = localPosition();
    // For the right edge, inset 10, size 50 and pivot 0.5 give -35, so the far side lies 10 inside
    // the edge.
    float anchored = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    local[axis] = reference[axis] + anchored;
    SetLocalPosition(local);
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta(glm::vec2(-2 * inset));
    // Inset 10 with pivot 0.25 gives position 5, which makes offsetMin 10 and offsetMax -10.
    SetAnchoredPosition(glm::vec2(inset) - 2 * inset * pivot_);
}

}  // namespace engine
