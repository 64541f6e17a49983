/*
 * Answers what minimum, preferred and flexible size a layout should give an element. Each query
 * notes the read with LayoutWatch before any early return, then asks the element's enabled
 * components in order of precedence. Sizes of nested groups come from the groups themselves, so
 * one query can recurse down the hierarchy.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/LayoutWatch.h"

namespace engine {
namespace {
// A disabled component counts as absent. The rectangle must belong to an object, as gameObject()
// is used unchecked.
const LayoutElement* ElementOf(const RectTransform& rect) {
    auto* e = rect.gameObject()->GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}
const LayoutGroup* GroupOf(const RectTransform& rect) {
    auto* g = rect.gameObject()->GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}
const Graphic* GraphicOf(const RectTransform& rect) {
    auto* g = rect.gameObject()->GetComponent<Graphic>();
    return g && g->enabled() ? g : nullptr;
}
}  // namespace

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    detail::LayoutWatch::NoteRead(rect);
    const LayoutElement* e = ElementOf(rect);
    return e && e->ignoreLayout;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    detail::LayoutWatch::NoteRead(rect);
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        // Zero is a real override; only a negative value falls through to the group.
        if (v >= 0) return v;
    }
    if (const LayoutGroup* g = GroupOf(rect)) return g->MinSize(axis);
    return 0;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    detail::LayoutWatch::NoteRead(rect);
    // The minimum is a floor for whichever source answers: with minWidth 80, preferredWidth -1 and
    // a sprite 64 wide, the result is 80.
    float base = GetMinSize(rect, axis);
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return std::max(base, v);
    }
    // An enabled group ends the search, so a background graphic on the same object does not affect
    // its size.
    if (const LayoutGroup* g = GroupOf(rect)) return std::max(base, g->PreferredSize(axis));
    if (const Graphic* gr = GraphicOf(rect)) {
        float v = axis == 0 ? gr->preferredWidth() : gr->preferredHeight();
        if (v >= 0) return std::max(base, v);
    }
    return base;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    detail::LayoutWatch::NoteRead(rect);
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    return 0;
}

}  // namespace engine
