/*
 * Places the children of rows, columns and grids, and fits rectangles to their content. Enabled
 * controllers register in a shared list, from which RebuildAll makes a cached order with parents
 * before children and runs ApplyLayout on those whose object is active. Sizes flow up, as a group
 * asks LayoutUtility about its children and nested groups answer from theirs; positions and final
 * sizes are then written downwards. Reads, placements and passes are reported to LayoutWatch,
 * which can tell RebuildAll to skip a pass.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/LayoutWatch.h"

namespace engine {
namespace {

std::vector<LayoutController*>& List() {
    static std::vector<LayoutController*> list;
    return list;
}

// RebuildAll's order of every listed controller, and whether the list changed since it was made.
struct Order {
    std::vector<LayoutController*> controllers;
    bool stale = true;
    // Starts at a value no real count is expected to reach; later it holds the reparent count the
    // order was made with, because moving an object changes depths without touching the list.
    unsigned long long reparents = ~0ull;
    unsigned long long made = 0;  // times the order was made
};
Order& CachedOrder() {
    static Order order;
    return order;
}

// Calls fn on each child that a group places.
template <class Fn>
void ForEachPlaced(const Transform& parent, Fn&& fn) {
    for (Transform* c : parent.children()) {
        auto* rt = RectTransform::Of(c);
        // Tests the child's own active flag, not its parents', so a group under an inactive parent
        // still measures the same.
        if (rt && rt->gameObject()->activeSelf() && !LayoutUtility::IgnoresLayout(*rt)) fn(*rt);
    }
}

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

float AlignmentOnAxis(TextAnchor a, int axis) {
    return axis == 0 ? HorizontalFraction(a) : VerticalFraction(a);
}

}  // namespace

// index_ is the controller's slot in the list, or -1 when it is not listed, so enabling twice adds
// it once.
void LayoutController::OnEnable() {
    if (index_ >= 0) return;
    index_ = static_cast<int>(List().size());
    List().push_back(this);
    CachedOrder().stale = true;
}

void LayoutController::Unlist() {
    if (index_ < 0) return;
    CachedOrder().stale = true;
    auto& list = List();
    LayoutController* last = list.back();
    // The last controller takes the freed slot, which avoids shifting the rest: removing A from A,
    // B, C leaves C, B. index_ is reset last because the moved controller needs it first, and that
    // controller may be this one.
    list[static_cast<size_t>(index_)] = last;
    last->index_ = index_;
    list.pop_back();
    index_ = -1;
}

RectTransform* LayoutGroup::self() const {
    return RectTransform::Of(transform());
}

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
    // The result is a member buffer refilled by each call, so a caller must finish with it before
    // the next one.
    children_.clear();
    ForEachPlaced(*transform(), [this](RectTransform& rt) { children_.push_back(&rt); });
    return children_;
}

// Counts without touching that buffer, so it can be called while the children are being walked.
int LayoutGroup::LayoutChildCount() const {
    int n = 0;
    ForEachPlaced(*transform(), [&n](RectTransform&) { ++n; });
    return n;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    RectTransform* rt = self();
    float required = requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rt ? rt->rect().size()[axis] : 0.0f;
    // With 300 available, padding of 10 on both sides and 180 required, the surplus is 100; an
    // alignment fraction of 0.5 gives an offset of 10 + 50 = 60. The surplus is negative when
    // content overflows, and the overflow is then shared by the same fraction.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // A negative size means the child keeps its own size.
    if (size < 0) size = child.sizeDelta()[axis];
    glm::vec2 amin = child.anchorMin(), amax = child.anchorMax();
    // Positions are insets from the parent's left and top edges, so both anchors are put at the
    // top-left corner first; the test avoids setting them again on every pass.
    if (amin != glm::vec2(0, 1) || amax != glm::vec2(0, 1)) child.SetAnchors({0, 1}, {0, 1});
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                   int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    if (!control) {
        // An uncontrolled child reports its present size as both minimum and preferred, so it is
        // never squeezed.
        s.min = s.preferred = child.sizeDelta()[axis];
        s.flexible = 0;
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = std::max(s.min, LayoutUtility::GetPreferredSize(child, axis));
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expanding raises the weight to at least 1 but keeps a larger one. For an uncontrolled child
    // it widens the slot, and ApplyLayout aligns the child inside it.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

namespace {
// What a group needs for its children: their sizes summed along the main axis with the spacing
// between them, or the largest across; then the padding.
struct Extent {
    bool along;
    float spacing;
    float total = 0;
    int count = 0;
    void Add(float v) {
        total = along ? total + v : std::max(total, v);
        ++count;
    }
    float With(float pad) const {
        float t = total;
        // Three children of 50 with spacing 10 and padding 20 need 150 + 20 + 20 = 190 along the
        // axis, but 50 + 20 = 70 across. No children or a single child add no spacing.
        if (along && count > 1) t += spacing * static_cast<float>(count - 1);
        return t + pad;
    }
};
}  // namespace

float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
    Extent e{axis == (vertical_ ? 1 : 0), spacing};
    ForEachPlaced(*transform(), [&](RectTransform& c) {
        Sizes s = ChildSizes(c, axis);
        e.Add(preferred ? s.preferred : s.min);
    });
    return e.With(axis == 0 ? padding.horizontal() : padding.vertical());
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    return Total(axis, true);
}
float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const {
    return Total(axis, false);
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    RectTransform* rt = self();
    if (!rt) return;
    const std::vector<RectTransform*>& children = LayoutChildren();
    // Noted before any child is moved, and also when the group is empty.
    detail::LayoutWatch::NotePlaced(children);
    const size_t n = children.size();
    // Position k in arrangement order is child number slot(k).
    auto slot = [&](size_t k) { return reverseArrangement ? n - 1 - k : k; };
    auto at = [&](size_t k) { return children[slot(k)]; };
    glm::vec2 size = rt->rect().size();
    int main = vertical_ ? 1 : 0, cross = 1 - main;

    // Across: each child fills or keeps its size and is aligned in the free space.
    float innerCross = size[cross] - (cross == 0 ? padding.horizontal() : padding.vertical());
    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    for (size_t k = 0; k < n; ++k) {
        RectTransform* c = at(k);
        Sizes s = ChildSizes(*c, cross);
        // With 200 free, a minimum of 50 and a preferred size of 120, a child gets 120, or the
        // full 200 when it is flexible.
        float required = std::clamp(innerCross, s.min, s.flexible > 0 ? size[cross] : s.preferred);
        float start = StartOffset(cross, required);
        if (controlCross)
            SetChildAlongAxis(*c, cross, start, required);
        else
            SetChildAlongAxis(
                *c, cross,
                start + (required - c->sizeDelta()[cross]) * AlignmentOnAxis(childAlignment, cross));
    }

    // Along: children follow each other; surplus space goes to flexible children or alignment.
    // Their sizes along are read once the sizes across are set (a size may follow the other).
    sizes_.clear();
    // Stored in child order, not arrangement order, so later reads go through slot(k).
    for (RectTransform* c : children) sizes_.push_back(ChildSizes(*c, main));
    const float mainPad = main == 0 ? padding.horizontal() : padding.vertical();
    Extent mins{true, spacing}, preferreds{true, spacing};
    for (const Sizes& s : sizes_) mins.Add(s.min), preferreds.Add(s.preferred);
    float totalMin = mins.With(mainPad), totalPreferred = preferreds.With(mainPad);
    float totalFlexible = 0;
    for (size_t k = 0; k < n; ++k) totalFlexible += sizes_[slot(k)].flexible;
    float pos = main == 0 ? padding.left : padding.top;
    float flexibleUnit = 0;
    float surplus = size[main] - totalPreferred;
    if (surplus > 0) {
        // Surplus is used once: as alignment when nothing is flexible, otherwise by weight. With
        // 100 to spare and weights 1 and 3, the unit is 25 and the children gain 25 and 75.
        // StartOffset adds the padding itself, hence the subtraction.
        if (totalFlexible == 0)
            pos = StartOffset(main, totalPreferred - mainPad);
        else
            flexibleUnit = surplus / totalFlexible;
    }
    // Tells how far children can grow from minimum to preferred: with totals of 200 and 300, a
    // size of 250 gives 0.5. Below the minimum it stays 0 and the children overflow. Equal totals
    // would divide by zero, and there the factor makes no difference.
    float minToPreferred = totalMin != totalPreferred
                               ? std::clamp((size[main] - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f)
                               : 0.0f;
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    for (size_t k = 0; k < n; ++k) {
        RectTransform* c = at(k);
        const Sizes& s = sizes_[slot(k)];
        float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleUnit;
        if (controlMain)
            SetChildAlongAxis(*c, main, pos, childSize);
        else
            SetChildAlongAxis(
                *c, main, pos + (childSize - c->sizeDelta()[main]) * AlignmentOnAxis(childAlignment, main));
        // Advances by the slot, not by the child's own size, so an uncontrolled child smaller than
        // its slot still keeps the whole slot.
        pos += childSize + spacing;
    }
}

int GridLayoutGroup::Columns(int count) const {
    RectTransform* rt = self();
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            return std::max(1, (count + rows - 1) / rows);
        }
        case Constraint::Flexible:
            break;
    }
    float width = rt ? rt->rect().width : 0.0f;
    // One spacing is added because n columns have n - 1 gaps. Width 310, padding 20, cells of 90
    // and spacing 10 give 300.001 / 100, so 3 columns; the 0.001 keeps an exact fit from rounding
    // down to 2.
    return std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                   (cellSize.x + spacing.x))));
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int n = LayoutChildCount();
    if (axis == 0) {
        // The flexible case does not use the current width, which this result may itself decide.
        // It aims at a square instead: 7 children prefer 3 columns.
        int cols = constraint == Constraint::FixedColumnCount ? std::max(1, constraintCount)
                   : constraint == Constraint::FixedRowCount
                       ? std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount))
                       : std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        return padding.horizontal() + cellSize.x * cols + spacing.x * (cols - 1);
    }
    // The row count can depend on the rectangle's current width, so the width has to be set before
    // the height is asked for.
    int cols = Columns(n);
    int rows = constraint == Constraint::FixedRowCount ? std::max(1, constraintCount)
                                                       : std::max(1, (n + cols - 1) / cols);
    return padding.vertical() + cellSize.y * rows + spacing.y * (rows - 1);
}

void GridLayoutGroup::ApplyLayout() {
    const std::vector<RectTransform*>& children = LayoutChildren();
    detail::LayoutWatch::NotePlaced(children);
    int n = static_cast<int>(children.size());
    // Besides saving work, this keeps the clamp below valid, as its upper bound n must not be less
    // than 1.
    if (n == 0) return;
    int cols = Columns(n);
    // Aligns the block of columns really filled: 2 children in a grid with room for 5 are centred
    // as 2.
    int usedCols = std::clamp(cols, 1, n);
    int usedRows = std::max(1, (n + cols - 1) / cols);
    glm::vec2 required(usedCols * cellSize.x + (usedCols - 1) * spacing.x,
                       usedRows * cellSize.y + (usedRows - 1) * spacing.y);
    glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        // Fills row by row: with 3 columns, child 5 lands in column 2 of row 1.
        int x = i % cols, y = i / cols;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

void ContentSizeFitter::ApplyLayout() {
    auto* rt = RectTransform::Of(transform());
    if (!rt) return;
    auto fit = [&](FitMode mode, int axis) {
        if (mode == FitMode::Unconstrained) return;
        float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                              : LayoutUtility::GetPreferredSize(*rt, axis);
        RectTransform::Axis a = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
        // The tolerance leaves an already fitting rectangle unwritten despite rounding.
        if (std::abs(rt->rect().size()[axis] - size) > 1e-4f) rt->SetSizeWithCurrentAnchors(a, size);
    };
    // Width goes first because a preferred height can depend on it, as in a flexible grid.
    fit(horizontalFit, 0);
    fit(verticalFit, 1);
}

void LayoutRebuilder::RebuildAll() {
    Order& order = CachedOrder();
    if (order.stale || order.reparents != Transform::reparentCount()) {
        std::vector<std::pair<int, LayoutController*>> keyed;
        // Parents must run before their children, since a group sets the rectangles that nested
        // controllers then lay out in. Ties that the comparison leaves open keep list order.
        for (LayoutController* c : List()) keyed.emplace_back(Depth(c->transform()), c);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first < b.first;
            // On one object the fitter sizes the rectangle before the group fills it.
            return dynamic_cast<ContentSizeFitter*>(a.second) && !dynamic_cast<ContentSizeFitter*>(b.second);
        });
        order.controllers.clear();
        for (auto& [depth, c] : keyed) order.controllers.push_back(c);
        order.stale = false;
        order.reparents = Transform::reparentCount();
        ++order.made;
    }
    if (detail::LayoutWatch::Settled(order.made)) return;
    // A copy: a layout that switches a controller on or off changes the list.
    static std::vector<LayoutController*> run;
    // The vector is static and reused, so an ApplyLayout must not call RebuildAll, which would
    // refill it during the loop. It holds plain pointers, so controllers must also outlive the
    // pass.
    run = order.controllers;
    detail::LayoutWatch::BeginPass();
    for (LayoutController* c : run)
        if (c->gameObject()->activeInHierarchy()) {
            detail::LayoutWatch::NoteRan(*c);
            c->ApplyLayout();
        }
    detail::LayoutWatch::EndPass(order.made);
}

// The argument is ignored: the whole list is considered, and a settled layout is still skipped.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform*) {
    RebuildAll();
}

}  // namespace engine
