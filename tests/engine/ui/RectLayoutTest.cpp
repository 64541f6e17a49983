/*
 * Checks how rectangles get their size and place, from plain anchors under a parent up to canvas
 * scaling, layout groups and the draw order of root canvases. The parameterised tests take tables
 * of cases with worked-out results; the others build one small tree each. The layout tests set
 * fields first and then step frames, after which the layouts have written the sizes and positions
 * that are read back. Several tests change a tree that has already been measured, since kept
 * rectangles, layout results and canvas order must all follow late changes.
 */
#include "UiFixture.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace grove::testing {
namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;

// One child in a parent whose pivot is its centre, so a 400 x 200 parent spans -200..200 by
// -100..100 in local space. The size is the anchors' share of the parent plus sizeDelta, and the
// rect starts at minus pivot times size. The local position is the point at the pivot's fraction
// between the anchors, plus the anchored position. TopLeft: (-200, 100) + (5, -5) = (-195, 95).
struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect rect;            // expected in a 400 x 200 parent
    glm::vec2 local;      // expected local position there
    glm::vec2 localWide;  // expected local position once the parent is 800 x 400
};

class AnchorLayout : public EngineFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayout, RectAndPositionFollowAnchorsPivotAndParent) {
    const AnchorCase& c = GetParam();
    auto* parent = GameObject::CreateWith<RectTransform>("Parent")->transformAs<RectTransform>();
    parent->SetSizeDelta({400, 200});
    auto* rt = GameObject::CreateWith<RectTransform>("Child", parent)->transformAs<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    // Exact comparison holds because the inputs are small whole numbers or halves, which floats
    // carry without rounding.
    EXPECT_EQ(rt->rect(), c.rect);
    EXPECT_EQ(glm::vec2(rt->localPosition()), c.local);
    EXPECT_EQ(rt->anchoredPosition(), c.anchored);
    // Doubling the parent moves its edges but leaves the anchored position as set. BottomRight
    // goes from (200, -100) + (-10, 10) = (190, -90) to (400, -200) + (-10, 10) = (390, -190).
    parent->SetSizeDelta({800, 400});
    EXPECT_EQ(rt->anchoredPosition(), c.anchored);
    EXPECT_EQ(glm::vec2(rt->localPosition()), c.localWide);
}

// Stretched measures 400 - 20 = 380 by 200 - 20 = 180, and its pivot of 0.5 puts the lower-left
// corner at (-190, -90). TopBar stretches across only: 400 + 0 wide and 0 + 40 high, and with
// pivot y at 1 it hangs below its anchor line, so y runs from -40 to 0. The names become part of
// the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        AnchorCase{"Centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {10, 20},
                   {100, 50},
                   {-50, -25, 100, 50},
                   {10, 20},
                   {10, 20}},
        AnchorCase{"Stretched",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -20},
                   {-190, -90, 380, 180},
                   {0, 0},
                   {0, 0}},
        AnchorCase{
            "TopLeft", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 50}, {0, -50, 50, 50}, {-195, 95}, {-395, 195}},
        AnchorCase{
            "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {-200, -40, 400, 40}, {0, 90}, {0, 190}},
        AnchorCase{"BottomRight",
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {-10, 10},
                   {30, 30},
                   {-30, 0, 30, 30},
                   {190, -90},
                   {390, -190}}),
    [](const auto& info) { return std::string(info.param.name); });

using RectTransformTest = EngineFixture;

// Each rectangle keeps the one it last computed: every change above it, or a move to another
// parent, must reach the kept rectangles below, however deep, and leave the others alone.
TEST_F(RectTransformTest, KeptRectanglesFollowEveryChangeAboveThem) {
    // The pivot stays at its default centre. With equal anchors the size is absolute; with anchors
    // apart it is added to the parent's share, so -20 makes a rectangle 20 smaller than its
    // parent.
    auto make = [](const char* name, engine::Transform* parent, glm::vec2 amin, glm::vec2 amax,
                   glm::vec2 size) {
        auto* rt = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
        rt->SetAnchors(amin, amax);
        rt->SetSizeDelta(size);
        return rt;
    };
    auto* top = make("Top", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    auto* filling = make("Filling", top, {0, 0}, {1, 1}, {0, 0});
    auto* inset = make("Inset", filling, {0, 0}, {1, 1}, {-20, -20});
    auto* fixed = make("Fixed", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 40});
    auto* inFixed = make("InFixed", fixed, {0, 0}, {1, 1}, {-10, 0});
    // These reads also make the leaves compute and keep their rectangles, so that a stale one
    // would show in the checks below. Inset is 400 - 20 by 200 - 20, InFixed 60 - 10 by 40.
    EXPECT_EQ(inset->rect().size(), glm::vec2(380, 180));
    EXPECT_EQ(inFixed->rect().size(), glm::vec2(50, 40));

    top->SetSizeDelta({800, 400});
    EXPECT_EQ(inset->rect().size(), glm::vec2(780, 380)) << "two levels below the change";
    EXPECT_EQ(filling->rect().size(), glm::vec2(800, 400));
    EXPECT_EQ(inFixed->rect().size(), glm::vec2(50, 40)) << "below a rectangle that kept its size";

    // Half of Top's 800 is 400, and Inset takes 20 off that; the height is still 400 - 20.
    filling->SetAnchors({0, 0}, {0.5f, 1});
    EXPECT_EQ(inset->rect().size(), glm::vec2(380, 380));
    // Fixed's pivot moves Fixed's own origin, but InFixed's rect is measured from InFixed's pivot:
    // 100 - 10 = 90 wide, starting at -45.
    fixed->SetPivot({0, 0});
    fixed->SetSizeDelta({100, 40});
    EXPECT_EQ(inFixed->rect(), (Rect{-45, -20, 90, 40}));

    // With false the rectangle keeps its anchors and sizeDelta rather than its place in the world,
    // so they are applied to Fixed: 100 - 20 by 40 - 20.
    inset->SetParent(fixed, false);
    EXPECT_EQ(inset->rect().size(), glm::vec2(80, 20)) << "after a move to another parent";
    filling->SetParent(inFixed, false);
    EXPECT_EQ(filling->rect().size(), glm::vec2(45, 40)) << "half the width of its new parent";
    // InFixed is now 100 - 50 = 50 wide, and Filling still takes half of its parent, 25.
    inFixed->SetSizeDelta({-50, 0});
    EXPECT_EQ(filling->rect().size(), glm::vec2(25, 40));
}

// The local position, the offsets and the sizes are different ways to write the same anchored
// position and sizeDelta, so a setter of one must show in the getters of the others.
TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionMoveTogether) {
    auto* parent = GameObject::CreateWith<RectTransform>("Parent")->transformAs<RectTransform>();
    parent->SetSizeDelta({400, 200});
    auto* rt = GameObject::CreateWith<RectTransform>("Child", parent)->transformAs<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetAnchoredPosition({20, -30});
    // A tween moving the local position moves the anchored position by as much.
    rt->SetLocalPosition(rt->localPosition() + glm::vec3(7, 3, 0));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(27, -27));
    // Offsets run from the anchors to the rectangle's corners, so the size is their difference: 50
    // - 0 wide and -20 - (-80) = 60 high.
    rt->SetOffsetMin({0, -80});
    rt->SetOffsetMax({50, -20});
    EXPECT_EQ(rt->rect().size(), glm::vec2(50, 60));
    EXPECT_EQ(rt->offsetMin(), glm::vec2(0, -80));
    EXPECT_EQ(rt->offsetMax(), glm::vec2(50, -20));
    // With stretched anchors sizeDelta is what is left after the parent's share, so a width of 100
    // in a parent 400 wide is stored as 100 - 400 = -300.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(rt->sizeDelta().x, -300);
    EXPECT_EQ(rt->rect().width, 100);
    rt->Stretch(10);
    EXPECT_EQ(rt->rect().size(), glm::vec2(380, 180));
    EXPECT_EQ(rt->offsetMin(), glm::vec2(10, 10));
}

// A screen and a matching rule, with the scale and canvas size they must give. The reference is
// 1080 x 1920 units: match 0 takes width / 1080, match 1 takes height / 1920, and Expand takes the
// smaller of the two. The canvas size is the screen divided by the scale, so under Expand neither
// side falls below the reference.
struct ScaleCase {
    const char* name;
    int w, h;
    engine::ScreenMatchMode mode;
    float match;
    float scale;
    glm::vec2 canvasSize;
};

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, RootRectCoversTheScreenAtTheScale) {
    const ScaleCase& c = GetParam();
    Resize(c.w, c.h);
    Canvas* canvas = MakeCanvas();
    // MakeCanvas has already fitted the root under the default rule, so a frame must be stepped
    // after these fields change and before anything is measured.
    canvas->screenMatchMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    auto* full = MakeImage("Full", canvas->transform(), {0, 0}, {0, 0}, engine::Color(1, 0, 0));
    full->rectTransform()->Stretch();
    auto* corner = MakeRect("Corner", canvas->transform(), {0, 0}, {100, 100});
    corner->SetAnchors({0, 1}, {0, 1});
    corner->SetPivot({0, 1});
    corner->SetAnchoredPosition({0, 0});
    StepFrames(1);
    Draw();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(canvas->rectTransform()->rect().width, c.canvasSize.x, 0.05);
    EXPECT_NEAR(canvas->rectTransform()->rect().height, c.canvasSize.y, 0.05);
    // The top-left element's corner is the screen's top-left pixel; its size scales.
    auto corners = corner->GetWorldCorners();
    glm::vec2 topLeft = engine::RectTransformUtility::WorldToScreenPoint(corners[1]);
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    // Corners 1 and 2 are the top left and top right. World units are pixels, so at scale 0.5 the
    // 100 units measure 50.
    EXPECT_NEAR(corners[2].x - corners[1].x, 100 * c.scale, 1e-3);
    // Compares the red pixels with the whole screen, so even one uncovered line along an edge, as
    // a root rect slightly too small would leave, fails the case.
    EXPECT_EQ(CountNear({0, 0, c.w, c.h}, {255, 0, 0, 255}, 2), c.w * c.h);
}

// On the tall phone 720 / 1080 = 0.667 is less than 1600 / 1920 = 0.833, so the width decides and
// the height grows to 1600 / 0.667 = 2400. In landscape 540 / 1920 = 0.28125 is less than 960 /
// 1080, so the height decides and the width is 960 / 0.28125 = 3413.33.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CanvasScaling,
    ::testing::Values(
        ScaleCase{"Default", 540, 960, engine::ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f, {1080, 1920}},
        ScaleCase{"Reference", 1080, 1920, engine::ScreenMatchMode::MatchWidthOrHeight, 0, 1, {1080, 1920}},
        ScaleCase{"ShortMatchWidth",
                  720,
                  960,
                  engine::ScreenMatchMode::MatchWidthOrHeight,
                  0,
                  720.0f / 1080,
                  {1080, 1440}},
        ScaleCase{
            "ShortMatchHeight", 720, 960, engine::ScreenMatchMode::MatchWidthOrHeight, 1, 0.5f, {1440, 1920}},
        ScaleCase{"TallPhoneExpandMatchesTheWidth",
                  720,
                  1600,
                  engine::ScreenMatchMode::Expand,
                  0,
                  720.0f / 1080,
                  {1080, 2400}},
        ScaleCase{"LandscapeExpand",
                  960,
                  540,
                  engine::ScreenMatchMode::Expand,
                  0,
                  540.0f / 1920,
                  {3413.333f, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, TheUserScaleEnlargesTheCanvasAndItsRootShrinksToMatch) {
    Resize(540, 960);
    Canvas* canvas = MakeCanvas();
    canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    StepFrames(1);
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-4);
    Canvas::SetUserScale(1.5f);
    StepFrames(1);
    Draw();
    EXPECT_NEAR(canvas->scaleFactor(), 0.75f, 1e-4);
    EXPECT_NEAR(canvas->rectTransform()->rect().width, 720, 0.05) << "the screen in larger canvas units";
    // The root size is the screen divided by the scale, so zero falls back to 1. The setting is
    // static, and this also leaves it at 1 for whatever runs next.
    Canvas::SetUserScale(0);
    EXPECT_FLOAT_EQ(Canvas::userScale(), 1.0f) << "no scale of nothing";
}

TEST_F(UiFixture, RootFollowsAScreenResizeAndChildrenKeepTheirAnchors) {
    Canvas* canvas = MakeCanvas();
    auto* top = MakeRect("Top", canvas->transform(), {0, -50}, {200, 100});
    top->SetAnchors({0.5f, 1}, {0.5f, 1});
    // A centre 50 units below the top anchor and a height of 100 put the upper edge right on the
    // top of the screen, hence the expected y of 0.
    top->SetAnchoredPosition({0, -50});
    StepFrames(1);
    Draw();
    // No frame is stepped between the resize and the draw, so drawing alone has to bring the root
    // rect up to date.
    Resize(540, 1200);
    Draw();
    auto corners = top->GetWorldCorners();
    // Still 50 units (25 pixels at half scale) below the top edge, centred.
    EXPECT_NEAR(engine::RectTransformUtility::WorldToScreenPoint(corners[1]).y, 0, 1e-3);
    // World x starts at the left edge of the screen, so the middle is 540 / 2 = 270.
    EXPECT_NEAR((corners[1].x + corners[2].x) * 0.5f, 270, 1e-3);
    EXPECT_EQ(engine::Screen::height(), 1200);
}

// The group places the rows while the fitter sets the height of the object they both sit on.
// Height control is left unset, so the rows keep their own 40, 50 and 60, and the fitter replaces
// the content's starting height of 10.
TEST_F(UiFixture, VerticalGroupStacksChildrenAndFitterSizesTheContent) {
    Canvas* canvas = MakeCanvas();
    auto* content = MakeRect("Content", canvas->transform(), {0, 0}, {300, 10});
    auto* group = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // Left, right, top, bottom. Top and bottom differ, so mixing them up would shift the rows.
    group->padding = {10, 10, 5, 7};
    group->spacing = 10;
    group->childControlWidth = true;
    group->childForceExpandHeight = false;
    auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* rows[3];
    for (int i = 0; i < 3; ++i)
        rows[i] = MakeRect("Row" + std::to_string(i), content, {0, 0}, {50, 40.0f + i * 10});
    auto* skipped = MakeRect("Free", content, {0, 0}, {10, 10});
    skipped->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    StepFrames(1);
    Draw();
    // 182 in all: the free child adds neither its own 10 nor another spacing.
    EXPECT_FLOAT_EQ(content->rect().height, 5 + 40 + 50 + 60 + 2 * 10 + 7);
    // Walks down from below the top padding. With the pivot in the centre yMax is 91, so the rows'
    // tops fall at 86, 36 and -24, and the last row ends at -84, 7 above the bottom.
    float y = content->rect().yMax() - 5;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto c = rows[i]->GetLocalCorners();
        glm::vec3 topLeft = rows[i]->localPosition() + c[1];
        EXPECT_NEAR(topLeft.y, y, 1e-4);
        EXPECT_NEAR(topLeft.x, content->rect().xMin() + 10, 1e-4);
        // Widened from 50 to the content's 300 less 10 on each side.
        EXPECT_NEAR(rows[i]->rect().width, 280, 1e-4);
        y -= rows[i]->rect().height + 10;
    }
    EXPECT_EQ(skipped->anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(UiFixture, GridPlacesCellsInRowsAlignedInTheMiddle) {
    Canvas* canvas = MakeCanvas();
    auto* area = MakeRect("Grid", canvas->transform(), {0, 0}, {500, 500});
    auto* grid = area->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    // Centred across only. The rows start at the top edge, 250, so the first centres lie at 250 -
    // 40 = 210 and the next at 210 - 80 - 20 = 110.
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    RectTransform* cells[3];
    // Starting at 1 x 1 shows that the final size comes from cellSize.
    for (int i = 0; i < 3; ++i) cells[i] = MakeRect("Cell", area, {0, 0}, {1, 1});
    StepFrames(1);
    Draw();
    auto centreOf = [](RectTransform* r) { return glm::vec2(r->localPosition()) + r->rect().center(); };
    // Two columns of 100 with 10 between, centred in 500: x from -105 to 105.
    EXPECT_EQ(centreOf(cells[0]), glm::vec2(-55, 210));
    EXPECT_EQ(centreOf(cells[1]), glm::vec2(55, 210));
    // The lone cell of the last row stays in the left column: the block is centred as a whole, not
    // row by row.
    EXPECT_EQ(centreOf(cells[2]), glm::vec2(-55, 110));
    EXPECT_EQ(cells[2]->rect().size(), glm::vec2(100, 80));
    EXPECT_FLOAT_EQ(grid->PreferredSize(1), 80 * 2 + 20);
}

// Layouts run parents first, in an order kept between frames: moving a group under another one
// must put it after its new parent at once, or its rows keep the old width for a frame.
TEST_F(UiFixture, AGroupMovedUnderAnotherIsLaidOutAfterItInTheSameFrame) {
    Canvas* canvas = MakeCanvas();
    auto* holder = MakeRect("Holder", canvas->transform(), {0, 0}, {400, 400});
    auto* outer = MakeRect("Outer", holder, {0, 0}, {300, 300});
    auto* outerGroup = outer->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    outerGroup->childControlWidth = true;
    outerGroup->padding = {20, 20, 0, 0};
    auto* inner = MakeRect("Inner", canvas->transform(), {0, 0}, {100, 100});
    inner->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->childControlWidth = true;
    auto* row = MakeRect("Row", inner, {0, 0}, {10, 30});
    // Gives both groups a place in the kept order while Inner is still under the canvas, so that
    // the move below has an old order to upset.
    StepFrames(1);
    ASSERT_FLOAT_EQ(row->rect().width, 100);
    // Outer gives Inner 300 - 20 - 20 = 260 and Inner hands that on to Row. Run before Outer,
    // Inner would still see its old width and leave Row at 100.
    inner->SetParent(outer, false);
    StepFrames(1);
    EXPECT_FLOAT_EQ(inner->rect().width, 260);
    EXPECT_FLOAT_EQ(row->rect().width, 260);
}

// A column that the layouts leave alone once it has settled.
struct Column {
    RectTransform* rect;
    engine::VerticalLayoutGroup* group;
    engine::ContentSizeFitter* fitter;
    RectTransform* rows[3];
    engine::LayoutElement* element;  // on rows[0]
    engine::Text* text;              // on rows[1]

    // The row heights come from LayoutElements and from a Text's own preferred height, so the
    // cases can change either kind. The group controls both axes, so the rows' starting 50 x 50
    // does not last.
    explicit Column(engine::Transform* parent) {
        rect = MakeRect("Column", parent, {0, 0}, {300, 400});
        group = rect->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
        group->spacing = 10;
        group->childControlWidth = group->childControlHeight = true;
        group->childForceExpandHeight = false;
        fitter = rect->gameObject()->AddComponent<engine::ContentSizeFitter>();
        fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 3; ++i) rows[i] = MakeRect("Row" + std::to_string(i), rect, {0, 0}, {50, 50});
        element = rows[0]->gameObject()->AddComponent<engine::LayoutElement>();
        element->preferredHeight = 40;
        text = rows[1]->gameObject()->AddComponent<engine::Text>("Hi");
        rows[2]->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = 30;
    }
    // Where the layouts left what they place (a row they no longer place stays where it was).
    std::vector<float> Placement() const {
        std::vector<float> out;
        for (const RectTransform* r : {rect, rows[0], rows[1], rows[2]}) {
            // Leaving a row out also shortens the list, so a row that is switched off or starts to
            // ignore layouts counts as movement by itself.
            if (!r->gameObject()->activeSelf() || engine::LayoutUtility::IgnoresLayout(*r)) continue;
            Rect box = r->rect();
            out.insert(out.end(), {box.width, box.height, r->localPosition().x, r->localPosition().y});
        }
        return out;
    }
};

struct SettledCase {
    const char* name;
    // A plain function without captures, so the same change can be made to a settled column and to
    // a fresh one.
    void (*change)(Column&);
    bool moves = true;  // false: the layouts undo the change
};

class SettledLayout : public UiFixture, public ::testing::WithParamInterface<SettledCase> {};

// Layouts run again only when something they read changed: each change to a settled column must
// leave it as a column built with that change from the start.
TEST_P(SettledLayout, RunsAgainWhenAnythingItReadChanges) {
    Canvas* canvas = MakeCanvas();
    Column settled(canvas->transform());
    // Lets the layouts come to rest, so that the change below is the only reason for them to run
    // again.
    StepFrames(3);
    const std::vector<float> before = settled.Placement();
    GetParam().change(settled);
    StepFrames(2);
    // Read before the second column joins: its arrival runs every layout again.
    const std::vector<float> after = settled.Placement();
    // Without this check, a change that had no effect at all would still match the fresh column
    // and prove nothing.
    if (GetParam().moves) {
        EXPECT_NE(after, before) << "the change must move something";
    } else {
        EXPECT_EQ(after, before) << "the layouts undo the change";
    }

    Column fresh(canvas->transform());
    // The change goes in before a frame is stepped, so no frame sees this column in its old state.
    GetParam().change(fresh);
    StepFrames(2);
    EXPECT_EQ(after, fresh.Placement());
}

// The cases cover text, element fields, enabled flags, the settings of the group and the fitter,
// the column's size, and the set and order of the rows. The two marked false alter what the
// layouts themselves write, so the result must return to what it was.
INSTANTIATE_TEST_SUITE_P(
    Changes, SettledLayout,
    ::testing::Values(
        SettledCase{"TextOfASizedRow", [](Column& c) { c.text->text = "Hi\nthere\nagain"; }},
        SettledCase{"FontSizeOfASizedRow", [](Column& c) { c.text->fontSize = 80; }},
        SettledCase{"LayoutElementField", [](Column& c) { c.element->preferredHeight = 80; }},
        SettledCase{"LayoutElementSwitchedOff", [](Column& c) { c.element->SetEnabled(false); }},
        SettledCase{"TextSwitchedOff", [](Column& c) { c.text->SetEnabled(false); }},
        SettledCase{"LayoutElementIgnoringLayout", [](Column& c) { c.element->ignoreLayout = true; }},
        SettledCase{"GroupSpacing", [](Column& c) { c.group->spacing = 25; }},
        SettledCase{"GroupPadding", [](Column& c) { c.group->padding.top = 30; }},
        SettledCase{"GroupReversed", [](Column& c) { c.group->reverseArrangement = true; }},
        SettledCase{
            "FitterFitsTheWidthToo",
            [](Column& c) { c.fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize; }},
        SettledCase{"RowMovedByCode",
                    [](Column& c) {
                        // The group decides this position, so it must notice that its own result
                        // was overwritten and write it again.
                        c.rows[2]->SetLocalPosition({90, 90, 0});
                    },
                    false},
        SettledCase{"RowResizedByCode",
                    [](Column& c) {
                        c.rows[2]->SetSizeDelta({7, 7});
                    },
                    false},
        SettledCase{"ColumnNarrowed",
                    [](Column& c) {
                        // The height is passed back as it stands because the fitter sets it; only
                        // the width changes, and the rows follow.
                        c.rect->SetSizeDelta({120, c.rect->sizeDelta().y});
                    }},
        SettledCase{"RowSwitchedOff", [](Column& c) { c.rows[0]->gameObject()->SetActive(false); }},
        SettledCase{"RowsReordered", [](Column& c) { c.rows[0]->SetAsLastSibling(); }},
        SettledCase{"RowAdded",
                    [](Column& c) {
                        // Placement does not list this row. It shows through the taller column, 15
                        // plus a spacing of 10, and through the rows that shift with it.
                        MakeRect("Extra", c.rect, {0, 0}, {10, 10})
                            ->gameObject()
                            ->AddComponent<engine::LayoutElement>()
                            ->preferredHeight = 15;
                    }}),
    [](const ::testing::TestParamInfo<SettledCase>& info) { return std::string(info.param.name); });

// The root canvases' order is kept between frames; each change that moves one must show at once.
TEST_F(UiFixture, RootCanvasesFollowTheirSortingOrderAndTheHierarchy) {
    Canvas* a = MakeCanvas("A");
    Canvas* b = MakeCanvas("B");
    Canvas* c = MakeCanvas("C");
    // The holder has no Canvas, so the three beneath it still count as roots.
    GameObject* holder = GameObject::Create("Holder");
    for (Canvas* canvas : {a, b, c}) canvas->transform()->SetParent(holder->transform());
    // Asks for the order anew on each call, mostly with no frame stepped since the last change.
    auto names = [] {
        std::string out;
        for (const Canvas* canvas : Canvas::RootsInDrawOrder()) out += canvas->gameObject()->name();
        return out;
    };
    EXPECT_EQ(names(), "ABC");
    // Higher orders draw later, and canvases of equal order follow the hierarchy, so B and C keep
    // their sibling order.
    a->sortingOrder = 5;
    EXPECT_EQ(names(), "BCA");
    // C passes B because both have order 0. A, with order 5, stays last although it now stands
    // before B among the siblings.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(names(), "CBA");
    b->SetEnabled(false);
    EXPECT_EQ(names(), "CA");
    b->SetEnabled(true);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(names(), "BA");
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(names(), "B") << "a canvas under another is not a root";
    // A goes with its parent B, and C is still inactive, so no root is left.
    engine::World::Destroy(b->gameObject());
    StepFrames(1);
    EXPECT_EQ(names(), "");
}

}  // namespace
}  // namespace grove::testing
