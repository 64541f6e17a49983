// The recycling list: which data rows the row objects show after scrolling, checked against a
// plain computation of the rows in view, plus groups, endless lists, snapping and the near-end
// notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "PanelFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/ListScrollRect.h"

namespace grove::testing {
namespace {

// The defaults give a view of 500 by 600 with one column of rows 100 high, so six lines fill it
// and the list makes eight row objects. up and down pad the content before the first line and
// after the last: 50 rows with up 20 and down 70 make it 5090 high.
struct ListSpec {
    bool vertical = true;
    glm::vec2 view{500, 600};
    glm::vec2 cell{500, 100};
    int columns = 1;
    float up = 0;
    float down = 70;
    bool loop = false;
    bool center = false;
};

// Tests call MakeList first, then Build, then ScrollTo, since the later helpers go through the
// list pointer that MakeList fills. What the list tells its listener lands in reported and
// reports, to be compared with what the row objects hold.
class ListScrollRectTest : public PanelFixture {
  protected:
    ListScrollRect* MakeList(const ListSpec& spec) {
        engine::RectTransform* view = MakeRect("View", canvas(), {0, 0}, spec.view);
        view->gameObject()->AddComponent<engine::Image>()->color = engine::Color::FromBytes(238, 232, 214);
        view->gameObject()->AddComponent<engine::RectMask2D>();
        scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->vertical = spec.vertical;
        scroll->horizontal = !spec.vertical;
        // Without inertia and limits the content stays exactly where a test puts it.
        // FewerRowsThanObjects scrolls to -200 and to 900 with three rows, and a clamped or
        // elastic view would pull those offsets back.
        scroll->inertia = false;
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        content = MakeRect("Content", view, {0, 0}, {0, 0});
        // With anchors and pivot at the top left, the anchored y equals the distance scrolled
        // down, which is the offset that Expected takes.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        list = content->gameObject()->AddComponent<ListScrollRect>();
        list->mScrollRect = scroll;
        list->CellSize = spec.cell;
        list->columns = spec.columns;
        list->offsetMaxUp = spec.up;
        list->offsetMaxDown = spec.down;
        list->isLoop = spec.loop;
        list->isCenter = spec.center;
        list->ED_UpdateItem += [this](int model, int data) {
            reported[model] = data;
            ++reports;
            if (auto* row = list->mlis_ModelData[static_cast<size_t>(model)].model.get())
                if (auto* label = row->gameObject()->GetComponentInChildren<engine::Text>())
                    label->text = "Row " + std::to_string(data);
        };
        return list;
    }
    engine::RectTransform* MakeRow(int model) {
        static const engine::Color colors[] = {
            engine::Color::FromBytes(120, 170, 100), engine::Color::FromBytes(90, 140, 190),
            engine::Color::FromBytes(220, 170, 80), engine::Color::FromBytes(200, 110, 100)};
        glm::vec2 size = list->CellSize - glm::vec2(12);
        engine::Image* image = MakeImage("Row", nullptr, {0, 0}, size, colors[model % 4]);
        auto* label =
            MakeRect("Label", image->transform(), {0, 0}, size)->gameObject()->AddComponent<engine::Text>();
        label->fontSize = 40;
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->color = engine::Color::White();
        return image->gameObject()->transformAs<engine::RectTransform>();
    }
    void Build(int count, int groupItems = 0, ListScrollRect::GroupFactory groups = {}) {
        list->ListViewTranCount(
            count, [this](int model, int) { return MakeRow(model); }, groupItems, std::move(groups));
        // The scroll view takes its first frame to learn where the content starts.
        StepFrames(1);
    }
    // Scrolls by moving the content as a drag would, one frame at a time.
    void ScrollTo(glm::vec2 anchored) {
        content->SetAnchoredPosition(anchored);
        StepFrames(1);
    }
    // Recycling leaves the row objects in no fixed order, so the indices are sorted before they
    // are compared. In an endless list these are the unwrapped indices, which can lie below zero
    // or past the row count.
    std::vector<int> Bound() const {
        std::vector<int> out;
        for (const auto& m : list->mlis_ModelData)
            if (m.model->gameObject()->activeSelf()) out.push_back(m.dataIndex);
        std::sort(out.begin(), out.end());
        return out;
    }
    // The plain computation for a vertical list of one column: the M rows centred on the view,
    // slid back inside 0..N-1. On an exact tie (a row exactly half the window away) either
    // neighbour is right.
    bool Expected(const std::vector<int>& bound, float offset, const ListSpec& spec, int n) const {
        int m = static_cast<int>(list->mlis_ModelData.size());
        // This is the fractional index of the row at the middle of the view; the half comes off
        // because a row's centre lies half a cell below its top. With offset 2345, up 20 and eight
        // objects it is 25.75, from is 21.75 and the window starts at 22, giving rows 22 to 29.
        float centreIndex = (offset + spec.view.y / 2 - spec.up) / spec.cell.y - 0.5f;
        float from = centreIndex - m / 2.0f;
        // At offset 370 with up 20 the centre index is 6 and from is 2. Rows 2 and 10 are then
        // both four away from the centre, so 2 to 9 and 3 to 10 are both accepted. The tolerance
        // absorbs float rounding.
        bool tie = std::abs(from - std::round(from)) < 1e-3f;
        int nearest = static_cast<int>(tie ? std::round(from) : std::ceil(from));
        for (int first : {nearest, tie ? nearest + 1 : nearest}) {
            // The inner max keeps the upper bound from falling below zero when there are fewer
            // rows than objects, which std::clamp does not allow. Three rows and eight objects
            // give a start of 0 and the rows 0 to 2.
            first = std::clamp(first, 0, std::max(0, n - m));
            std::vector<int> want;
            for (int d = first; d < std::min(n, first + m); ++d) want.push_back(d);
            if (bound == want) return true;
        }
        return false;
    }
    // Checks for each visible object that the listener was last told the row it holds, and that it
    // sits where ItemPosition puts that row. It does not suit an endless list, where dataIndex can
    // pass n and the listener gets the wrapped index.
    void ExpectConsistent(int n) const {
        for (const auto& m : list->mlis_ModelData) {
            if (!m.model->gameObject()->activeSelf()) continue;
            EXPECT_LT(m.dataIndex, n);
            EXPECT_EQ(reported.at(m.modelIndex), m.dataIndex) << "row object " << m.modelIndex;
            glm::vec2 at = list->ItemPosition(m.dataIndex);
            EXPECT_EQ(glm::vec2(m.model->localPosition()), at);
        }
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    ListScrollRect* list = nullptr;
    std::map<int, int> reported;
    int reports = 0;
};

TEST_F(ListScrollRectTest, RowsFollowTheScrollBothWays) {
    ListSpec spec;
    spec.up = 20;
    MakeList(spec);
    const int n = 50;
    Build(n);
    ASSERT_EQ(list->mlis_ModelData.size(), 8u);  // 600 / 100 + 2 lines
    EXPECT_EQ(content->rect().size(), glm::vec2(500, n * 100 + 20 + 70));
    EXPECT_TRUE(Expected(Bound(), 0, spec, n));
    ExpectConsistent(n);
    std::vector<float> path;
    // Steps of 37 and 53 do not divide the row height of 100, so the path meets the rows at many
    // different offsets, ties included. 4400 stays below the furthest scroll, 5090 - 600 = 4490.
    for (float y = 0; y <= 4400; y += 37) path.push_back(y);
    for (float y = 4400; y >= 0; y -= 53) path.push_back(y);
    for (float y : path) {
        ScrollTo({0, y});
        ASSERT_TRUE(Expected(Bound(), y, spec, n)) << "at " << y << ": " << ::testing::PrintToString(Bound());
        ExpectConsistent(n);
    }
    // Every row in the view is bound whatever the step size.
    ScrollTo({0, 2345});
    const std::vector<int> rows = Bound();
    std::set<int> bound(rows.begin(), rows.end());
    for (int d = static_cast<int>((2345 - 20) / 100); d <= static_cast<int>((2345 + 600 - 20) / 100); ++d)
        EXPECT_TRUE(bound.count(d)) << d;
}

TEST_F(ListScrollRectTest, AJumpRebindsEachRowOnce) {
    MakeList({});
    Build(10000);
    // Building has already reported rows, so the count restarts here. The jump lands on rows 4999
    // to 5006, and eight reports mean that no row on the way was bound.
    reports = 0;
    ScrollTo({0, 500000});
    EXPECT_TRUE(Expected(Bound(), 500000, {}, 10000)) << ::testing::PrintToString(Bound());
    EXPECT_EQ(reports, 8);
}

TEST_F(ListScrollRectTest, FewerRowsThanObjects) {
    MakeList({});
    // An empty list still makes its eight objects, but hides them and reports nothing.
    Build(0);
    EXPECT_EQ(list->mlis_ModelData.size(), 8u);
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(Bound().empty());
    Build(3);
    EXPECT_EQ(Bound(), (std::vector<int>{0, 1, 2}));
    for (float y : {0.0f, 300.0f, -200.0f, 900.0f}) {
        ScrollTo({0, y});
        for (const auto& [model, data] : reported) EXPECT_LT(data, 3);
    }
}

TEST_F(ListScrollRectTest, RebuildingLeavesOneSetOfRowsAndHeaders) {
    MakeList({});
    auto header = [this](int) {
        return MakeImage("Header", nullptr, {0, 0}, {500, 40}, engine::Color::Gray(0.3f))
            ->gameObject()
            ->transformAs<engine::RectTransform>();
    };
    list->GroupSize = {0, 40};
    Build(10, 3, header);
    Build(10, 3, header);
    // Ten rows in groups of three need four headers beside the eight row objects. Anything left
    // over from the first Build would raise the count.
    EXPECT_EQ(content->childCount(), 8 + 4);
    EXPECT_NE(engine::SceneManager::FindInChildren(content->gameObject(), "Group_3"), nullptr);
    // Grouped arithmetic: G = 3, C = 1 gives R = 3, P = 3; row 4 is line 4 of group 1.
    EXPECT_EQ(list->mOneGroupMaxRow, 3);
    EXPECT_EQ(list->mGroupMaxItemNum, 3);
    ListScrollRect::Slot s = list->SlotOf(4);
    EXPECT_EQ(s.line, 4);
    EXPECT_EQ(s.group, 1);
    // Row 4 has its centre four and a half lines down, 450, and the headers of groups 0 and 1 add
    // 80, so y is -530.
    EXPECT_EQ(list->ItemPosition(4), glm::vec2(250, -(100 * 4.5f) - 40 * 2));
    // The last group holds one row but still takes up three full lines: 160 + 1200 + 70 = 1430.
    EXPECT_EQ(content->rect().height, 40 * 4 + 100 * 4 * 3 + 70);
}

TEST_F(ListScrollRectTest, GroupsStartOnANewLine) {
    ListSpec spec;
    spec.columns = 2;
    spec.cell = {250, 100};
    MakeList(spec);
    list->GroupSize = {0, 40};
    Build(7, 3, [this](int) { return MakeRect("Header", nullptr, {0, 0}, {500, 40}); });
    // Lines: group 0 = {0, 1} {2}; group 1 = {3, 4} {5}; group 2 = {6}.
    std::vector<std::pair<int, int>> cells;
    for (int d = 0; d < 7; ++d) cells.push_back({list->SlotOf(d).line, list->SlotOf(d).cell});
    EXPECT_EQ(cells,
              (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}, {3, 0}, {4, 0}}));
}

TEST_F(ListScrollRectTest, EndlessListsWrapTheirIndices) {
    ListSpec spec;
    spec.loop = true;
    MakeList(spec);
    Build(20);
    EXPECT_EQ(list->WrapIndex(-1), 19);
    EXPECT_EQ(list->WrapIndex(20), 0);
    EXPECT_EQ(list->WrapIndex(-21), 19);
    // Scrolled above the first row, the rows before it show the last data rows.
    ScrollTo({0, -250});
    std::set<int> shown;
    for (const auto& m : list->mlis_ModelData) shown.insert(reported.at(m.modelIndex));
    EXPECT_TRUE(shown.count(19));
    EXPECT_TRUE(shown.count(18));
    for (int d : shown) EXPECT_TRUE(d >= 0 && d < 20) << d;
    // Far down, past the end: wrapped again.
    ScrollTo({0, 2000 * 5 + 50});
    for (const auto& m : list->mlis_ModelData) {
        EXPECT_EQ(reported.at(m.modelIndex), list->WrapIndex(m.dataIndex));
        EXPECT_TRUE(m.model->gameObject()->activeSelf());
    }
}

TEST_F(ListScrollRectTest, ScrollingToARowCentresIt) {
    MakeList({});
    Build(100);
    list->SetTargetPos(40, true);
    AdvanceSeconds(2);
    EXPECT_FALSE(list->_centering);
    // Row 40's centre sits at the view's centre.
    float rowCentre = content->anchoredPosition().y + list->ItemPosition(40).y;
    EXPECT_FLOAT_EQ(rowCentre, -300);
    const std::vector<int> rows = Bound();
    EXPECT_TRUE(std::count(rows.begin(), rows.end(), 40));
    list->SetTargetPos(10, false);
    AdvanceSeconds(2);
    // Without centring, the row's top edge goes to the top of the view, ten rows of 100 down.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1000);
}

struct EndDragCase {
    float cellsDragged;  // to the left
    int sliderCount;
    int expectedMove;
};

TEST_F(ListScrollRectTest, DragsSnapByWholeRows) {
    // With sliderCount -1 the list settles on the nearest row, and exact halves go to the even
    // one: 2.5 gives 2 and 3.5 gives 4. With 1 it moves a single row however far the drag went.
    const EndDragCase cases[] = {{2.5f, -1, 2}, {3.5f, -1, 4}, {-1.4f, -1, -1}, {7.0f, 1, 1}, {-4.0f, 1, -1}};
    ListSpec spec;
    spec.vertical = false;
    spec.view = {600, 200};
    spec.cell = {200, 200};
    spec.center = true;
    MakeList(spec);
    Build(30);
    for (const EndDragCase& c : cases) {
        list->sliderCount = c.sliderCount;
        list->SetTargetPos(10, true);
        AdvanceSeconds(2);
        glm::vec2 target = list->_targetPos;
        content->SetAnchoredPosition(target - glm::vec2(c.cellsDragged * 200, 0));
        engine::PointerEventData data;
        list->OnDrag(data);
        list->OnEndDrag(data);
        EXPECT_EQ(list->NowCenterIndex, 10 + c.expectedMove) << c.cellsDragged;
        AdvanceSeconds(2);
        EXPECT_FLOAT_EQ(content->anchoredPosition().x + list->ItemPosition(list->NowCenterIndex).x, 300);
    }
    // The snap of a position is the nearest centred row.
    glm::vec2 snapped = list->GetAnchoredPositionByPos({300 - 200 * 6.5f - 120 + 1, 0});
    // The position passed in has x = -1119. Row 7 is centred at -1200 and row 6 at -1000, so row 7
    // wins with 81 against 119.
    EXPECT_EQ(list->GetAnchoredIndexByPos(snapped), 7);
}

TEST_F(ListScrollRectTest, NearTheEndIsToldOnce) {
    MakeList({});
    Build(30);
    int told = 0;
    list->ED_UpdatePage += [&] { ++told; };
    ScrollTo({0, 1000});
    EXPECT_EQ(told, 0);
    // The scroll ends at 3070 - 600 = 2470, so 40 short of it already counts as near the end.
    // Going back to 1000 and returning must not raise the event again for the same rows.
    ScrollTo({0, 30 * 100 + 70 - 600 - 40});
    EXPECT_EQ(told, 1);
    ScrollTo({0, 1000});
    ScrollTo({0, 30 * 100 + 70 - 600});
    EXPECT_EQ(told, 1);
}

TEST_F(ListScrollRectTest, MagnifiesTheCentreRowAndReportsIt) {
    ListSpec spec;
    spec.vertical = false;
    spec.view = {600, 200};
    spec.cell = {200, 200};
    spec.center = true;
    MakeList(spec);
    list->isMagnify = true;
    std::vector<int> centred;
    list->ED_CenterItem += [&](int, int data) { centred.push_back(data); };
    Build(30);
    list->SetTargetPos(3, true);
    AdvanceSeconds(2);
    ASSERT_FALSE(centred.empty());
    EXPECT_EQ(centred.back(), 3);
    for (const auto& m : list->mlis_ModelData) {
        if (m.dataIndex == 3) EXPECT_FLOAT_EQ(m.model->localScale().x, list->centerScale);
    }
}

TEST_F(ListScrollRectTest, DraggedWithTheFingerAndPictured) {
    MakeList({});
    Build(60);
    StepFrames(1);
    glm::vec2 centre = ScreenCentre(*scroll->gameObject()->transformAs<engine::RectTransform>());
    // Up to the middle of the list in several strokes.
    for (int i = 0; i < 7; ++i) PointerDrag(centre + glm::vec2(0, 120), centre - glm::vec2(0, 120), 8);
    StepFrames(2);
    float offset = content->anchoredPosition().y;
    EXPECT_GT(offset, 2000);
    EXPECT_TRUE(Expected(Bound(), offset, {}, 60)) << ::testing::PrintToString(Bound());
    ExpectConsistent(60);
    Draw("list_middle.png");
    // The rows are drawn inside the view: some of each row colour, nothing of them outside.
    SDL_Rect viewArea{270 - 125, 480 - 150, 250, 300};
    EXPECT_GT(CountNear(viewArea, {120, 170, 100, 255}), 1000);
    EXPECT_GT(CountNear(viewArea, {90, 140, 190, 255}), 1000);
    // This strip ends ten pixels above the view's top edge at 330. The eight objects reach past
    // the six lines in view, so without the mask blue rows could show up here.
    EXPECT_EQ(CountNear({0, 0, 540, 480 - 160}, {90, 140, 190, 255}), 0);
}

}  // namespace
}  // namespace grove::testing
