#pragma once
#include <glm/glm.hpp>
#include <tuple>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/TextTypes.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Something that sizes or places rectangles once per frame, before drawing and before touches
// are tested: layout groups and content size fitters. Parents run before their children.
class LayoutController : public Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override { Unlist(); }
    ~LayoutController() override { Unlist(); }
    virtual void ApplyLayout() = 0;
    // Whether the fields that shape this controller's layout differ from those kept when it last
    // ran (a layout that nothing changed is not run again).
    virtual bool SettingsChanged() const = 0;
    virtual void KeepSettings() = 0;

    LayoutController(const LayoutController& other) : Behaviour(other) {}

  protected:
    LayoutController() = default;

  private:
    void Unlist();
    int index_ = -1;
};

// Places its active children (those not ignoring layout) inside its rectangle less the padding.
// Placed children are anchored to the top-left corner.
class LayoutGroup : public LayoutController {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the group needs for its children, in canvas units (axis 0 horizontal).
    virtual float PreferredSize(int axis) const = 0;
    virtual float MinSize(int axis) const { return PreferredSize(axis); }

  protected:
    // The active children that do not ignore layout, in sibling order, in a buffer this group
    // keeps (valid until its next call).
    const std::vector<RectTransform*>& LayoutChildren() const;
    int LayoutChildCount() const;
    RectTransform* self() const;
    // Offset from the start edge (left or top) for content of the given size along an axis.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Anchors the child to the top-left and places it `pos` from that edge; size < 0 keeps it.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);

  private:
    mutable std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    void ApplyLayout() override;
    float PreferredSize(int axis) const override;
    float MinSize(int axis) const override;
    bool SettingsChanged() const override { return Settings() != kept_; }
    void KeepSettings() override { kept_ = Settings(); }

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    float Total(int axis, bool preferred) const;
    using Kept = std::tuple<RectOffset, TextAnchor, float, bool, bool, bool, bool, bool>;
    Kept Settings() const {
        return {padding,
                childAlignment,
                spacing,
                childControlWidth,
                childControlHeight,
                childForceExpandWidth,
                childForceExpandHeight,
                reverseArrangement};
    }
    Kept kept_{};
    bool vertical_;
    std::vector<Sizes> sizes_;  // ApplyLayout's children's sizes along the main axis
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    ENGINE_CLONEABLE(HorizontalLayoutGroup)
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    ENGINE_CLONEABLE(VerticalLayoutGroup)
};

// Cells of one size in rows (filled left to right, top to bottom).
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    ENGINE_CLONEABLE(GridLayoutGroup)

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ApplyLayout() override;
    float PreferredSize(int axis) const override;
    bool SettingsChanged() const override { return Settings() != kept_; }
    void KeepSettings() override { kept_ = Settings(); }

  private:
    int Columns(int count) const;
    using Kept = std::tuple<RectOffset, TextAnchor, glm::vec2, glm::vec2, Constraint, int>;
    Kept Settings() const {
        return {padding, childAlignment, cellSize, spacing, constraint, constraintCount};
    }
    Kept kept_{};
};

// Sizes its own rectangle to the preferred (or minimum) size of its content.
class ContentSizeFitter : public LayoutController {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    ENGINE_CLONEABLE(ContentSizeFitter)
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void ApplyLayout() override;
    bool SettingsChanged() const override { return Settings() != kept_; }
    void KeepSettings() override { kept_ = Settings(); }

  private:
    using Kept = std::tuple<FitMode, FitMode>;
    Kept Settings() const { return {horizontalFit, verticalFit}; }
    Kept kept_{};
};

// Runs every enabled layout controller on an active object, parents first, unless the last run
// changed nothing and nothing it read has changed since.
class LayoutRebuilder {
  public:
    // The order (parents first) is kept until a controller is listed or unlisted or any object is
    // reparented.
    static void RebuildAll();
    // Layouts are rebuilt every frame; this brings them up to date at once.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine
