// The small widgets: pages, value bars, pips, countdown fills, toggle rows, pointer relays and
// the button press feel.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/ButtonListener.h"
#include "game/ui/ListScrollRect.h"
#include "game/ui/ListToCenter.h"
#include "game/ui/PageView.h"
#include "game/ui/SliderItem.h"
#include "game/ui/SliderProgressBars.h"
#include "game/ui/TimingProgressBar.h"
#include "game/ui/UGUI2DHUD.h"
#include "game/ui/UGUIToggleGroup.h"

namespace grove::testing {
namespace {

// Builds small widgets by hand on the fixture's canvas and checks what they show. A test typically
// fills in a widget's public fields, steps a frame so that its start-up code sees them, and then
// drives it by direct calls or a simulated pointer. Results are read from the engine components
// the widget controls, such as fill amounts, texts, scales and positions. Timings are simulated,
// so waits are chosen a little longer than the animation they cover.
class WidgetsTest : public PanelFixture {};

// A horizontal scroll view of `pages` pages of 400 x 300.
PageView* MakePages(PanelFixture& f, engine::Transform* parent, int pages) {
    auto* view = engine::GameObject::CreateWith<engine::RectTransform>("Pages", parent);
    auto* viewRect = view->transformAs<engine::RectTransform>();
    viewRect->SetSizeDelta({400, 300});
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", view->transform());
    auto* contentRect = content->transformAs<engine::RectTransform>();
    // Anchored to the left edge with the pivot on the left, so an x of 0 shows page 0 and later
    // pages come in as the content moves left.
    contentRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    contentRect->SetPivot({0, 0.5f});
    // Three pages make 1200 units in a 400-unit view, which leaves 800 units to scroll, one page
    // being half of that.
    contentRect->SetSizeDelta({400.0f * pages, 300});
    contentRect->SetAnchoredPosition({0, 0});
    content->AddComponent<engine::Image>()->color = engine::Color::FromBytes(90, 140, 90);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = contentRect;
    scroll->vertical = false;
    auto* page = view->AddComponent<PageView>();
    page->scrollRect = scroll;
    (void)f;
    return page;
}

TEST_F(WidgetsTest, PagesFromItemCountAndPageSize) {
    PageView* pages = MakePages(*this, canvas(), 3);
    std::vector<int> changes;
    // Subscribed before InitManager, because the starting page is reported as a change too. It is
    // the 1 at the front of the expected list.
    pages->OnPageChange += [&](int p) { changes.push_back(p); };
    // A page holds 2 x 5 = 10 items, so 25 items need 3 pages. The normalised scroll range is
    // split into 3 - 1 = 2 steps of 0.5, which puts starting page 1 at 0.5.
    pages->InitManager(25, {2, 5}, false, 1, false);
    EXPECT_EQ(pages->m_pageCount, 3);
    EXPECT_FLOAT_EQ(pages->m_pageAreaSize, 0.5f);
    EXPECT_EQ(pages->GetPageNum(), 1);
    AdvanceSeconds(1);
    EXPECT_NEAR(pages->scrollRect->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    pages->Paging(1);
    pages->Paging(1);  // already the last page: nothing
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    // A single page has no distance and no scrolling.
    pages->InitManager(1, 0, false);
    EXPECT_FLOAT_EQ(pages->m_pageAreaSize, 0.0f);
    EXPECT_FALSE(pages->scrollRect->horizontal);
}

struct DragCase {
    int frames;      // how long the drag lasts
    int expectPage;  // from page 0
};

// Both drags cover the same short distance and differ only in how many frames they take. Speed
// alone therefore decides between turning the page and sliding back.
TEST_F(WidgetsTest, AQuickFlickTurnsThePageASlowShortDragReturns) {
    for (DragCase c : {DragCase{18, 1}, DragCase{120, 0}}) {
        PageView* pages = MakePages(*this, canvas(), 3);
        pages->m_dragNum = 3;
        pages->InitManager(3, 0, false);
        StepFrames(1);
        glm::vec2 from = ScreenCentre(*pages->gameObject()->transformAs<engine::RectTransform>());
        // A twentieth of a page: 400 units are 200 pixels on this screen, so 10 pixels, plus the
        // drag threshold.
        float threshold = engine::EventSystem::pixelDragThreshold();
        // The pointer moves left to ask for the next page. The threshold is added because movement
        // below it does not yet count as a drag.
        PointerDrag(from, from - glm::vec2(10 + threshold, 0), c.frames);
        AdvanceSeconds(1);
        EXPECT_EQ(pages->GetPageNum(), c.expectPage) << c.frames;
        // The next case builds its view at the same place, so the old one has to go at once or it
        // could take part in the next drag.
        engine::World::DestroyImmediate(pages->gameObject());
    }
}

// One bar setup with the text and the fill fraction it must produce.
struct BarCase {
    float max;
    std::string unit;
    float value;
    std::string text;
    float fill;
};

// The value is clamped to the maximum first, so 12.7 of 10 shows as 10/10. The text then drops the
// fraction while the fill keeps it: 3.9 gives "3/10" and 0.39. With a maximum of 1 the text counts
// in hundredths, so 0.456 reads 45 and 1.5 reads 100.
TEST_F(WidgetsTest, BarShowsTheClampedValue) {
    const BarCase cases[] = {{10, "{0}/{1}", 12.7f, "10/10", 1.0f},
                             {10, "{0}/{1}", 3.9f, "3/10", 0.39f},
                             {1, "{0}%", 0.456f, "45%", 0.456f},
                             {1, "{0}", 1.5f, "100", 1.0f}};
    for (const BarCase& c : cases) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Bar", canvas());
        auto* bar = go->AddComponent<SliderProgressBars>();
        bar->FillRect = go->AddComponent<engine::Image>();
        bar->tx_Progress = engine::GameObject::CreateWith<engine::RectTransform>("Text", go->transform())
                               ->AddComponent<engine::Text>();
        bar->MaxValue = c.max;
        bar->unit = c.unit;
        // Lets the bar start up with its fields filled in before a value is set.
        StepFrames(1);
        bar->SetValue(c.value);
        EXPECT_EQ(bar->tx_Progress->text, c.text) << c.value;
        EXPECT_NEAR(bar->FillRect->fillAmount, c.fill, 1e-5f) << c.value;
        EXPECT_EQ(bar->FillRect->type, engine::Image::Type::Filled);
    }
}

TEST_F(WidgetsTest, BarColoursByThresholdAndAnimatesWithoutGoingBack) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Bar", canvas());
    auto* bar = go->AddComponent<SliderProgressBars>();
    bar->FillRect = go->AddComponent<engine::Image>();
    bar->b_ChangeColor = true;
    // Each colour applies from its threshold upwards. A progress of 0.8 lies above 0.5 and takes
    // the second colour, while 0.1 falls back to the first.
    bar->colors = {{0, engine::Color::FromBytes(200, 60, 60)}, {0.5f, engine::Color::FromBytes(60, 200, 60)}};
    bar->progress = 0.8f;
    StepFrames(1);
    EXPECT_EQ(bar->FillRect->color, engine::Color::FromBytes(60, 200, 60));

    bool done = false;
    bar->LerpAdd(0.2f, [&] { done = true; });  // 3 x 0.6 / 1 = 1.8 s
    AdvanceSeconds(0.5);
    float midway = bar->Value();
    EXPECT_LT(midway, 0.8f);
    EXPECT_GT(midway, 0.2f);
    // Something else drops the bar below the tween: the falling tween never raises it again.
    bar->SetValue(0.1f);
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(bar->Value(), 0.1f);
    AdvanceSeconds(1.0);
    // The callback still runs when the tween's time is up, although the bar ends at 0.1 and not at
    // the requested 0.2.
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(bar->Value(), 0.1f);
    EXPECT_EQ(bar->FillRect->color, engine::Color::FromBytes(200, 60, 60));
}

// A value of 7 with a maximum of 5 is cut back to 5, both in the pips shown and in the field
// itself. Later changes to the field take effect on the next frame.
TEST_F(WidgetsTest, PipsNeverOutnumberTheMaximum) {
    auto* row = engine::GameObject::CreateWith<engine::RectTransform>("Pips", canvas());
    auto* model = engine::GameObject::CreateWith<engine::RectTransform>("Pip", row->transform());
    engine::GameObject::CreateWith<engine::RectTransform>("sp_icon", model->transform())
        ->AddComponent<engine::Image>();
    // The model is only the pattern for the pips, so it is kept hidden.
    model->SetActive(false);
    auto* pips = row->AddComponent<SliderItem>();
    pips->go_Model = model;
    pips->MaxValue = 5;
    pips->Value = 7;
    StepFrames(1);
    ASSERT_EQ(pips->lis_FillRect.size(), 5u);
    int shown = 0;
    for (auto& pip : pips->lis_FillRect) shown += pip->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(pips->Value, 5);
    pips->Value = 2;
    StepFrames(1);
    // With a value of 2 the pips at index 0 and 1 are on, and index 2 is the first one off.
    EXPECT_TRUE(pips->lis_FillRect[1]->gameObject()->activeSelf());
    EXPECT_FALSE(pips->lis_FillRect[2]->gameObject()->activeSelf());
}

// The cover is up while the fill is running and goes away when it is full.
TEST_F(WidgetsTest, CountdownFillCallsBackWhenFull) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Timer", canvas());
    auto* timer = go->AddComponent<TimingProgressBar>();
    timer->sp_fill = go->AddComponent<engine::Image>();
    timer->go_mask = engine::GameObject::CreateWith<engine::RectTransform>("Cover", go->transform());
    timer->b_ready = false;
    StepFrames(1);
    EXPECT_FLOAT_EQ(timer->sp_fill->fillAmount, 0.0f);
    EXPECT_TRUE(timer->go_mask->activeSelf());
    int calls = 0;
    // A time of 0 completes inside the call: the callback has run and the fill is full before any
    // frame is stepped.
    timer->ReloadTime(0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(timer->sp_fill->fillAmount, 1.0f);
    EXPECT_FALSE(timer->go_mask->activeSelf());
    timer->ReloadTime(0.5f, [&] { ++calls; });
    AdvanceSeconds(0.25);
    // Half of the 0.5 s has passed, so the fill is about one half. The tolerance of 0.05 equals
    // 0.025 s of running time.
    EXPECT_NEAR(timer->sp_fill->fillAmount, 0.5f, 0.05f);
    EXPECT_TRUE(timer->go_mask->activeSelf());
    AdvanceSeconds(0.3);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(timer->go_mask->activeSelf());
}

TEST_F(WidgetsTest, ToggleRowIsBuiltByItsFactoryAndReportsTheChosenIndex) {
    auto* row = engine::GameObject::CreateWith<engine::RectTransform>("Tabs", canvas());
    auto* group = row->AddComponent<engine::ToggleGroup>();
    auto* tabs = row->AddComponent<UGUIToggleGroup>();
    tabs->sToggleGroup = group;
    std::vector<int> chosen;
    tabs->ED_OnChangeToggle += [&](int i) { chosen.push_back(i); };
    // Places the items at x = -200, 0 and 200, so they do not overlap and a tap hits just one.
    // They start switched off without a notification, which leaves the choice to the group.
    auto factory = [this](int i) {
        engine::Image* image = MakeImage("tab", nullptr, {-200.0f + 200 * i, 0}, {180, 100});
        image->gameObject()->AddComponent<engine::Toggle>()->SetIsOnWithoutNotify(false);
        return image->gameObject();
    };
    // Building names each item after its index, moves it under the row, and reports the initial
    // choice once, here index 1.
    tabs->SetToggleCount(3, 1, factory);
    ASSERT_EQ(tabs->lis_Item.size(), 3u);
    EXPECT_EQ(tabs->lis_Item[2]->gameObject()->name(), "2");
    EXPECT_EQ(tabs->lis_Item[2]->transform()->parent(), row->transform());
    EXPECT_TRUE(tabs->lis_Item[1]->isOn());
    EXPECT_EQ(chosen, std::vector<int>{1});
    StepFrames(1);
    PointerTap(ScreenCentre(*tabs->lis_Item[2]->gameObject()->transformAs<engine::RectTransform>()));
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(tabs->lis_Item[1]->isOn());
    // A rebuild leaves only the new items.
    tabs->SetToggleCount(2, 0, factory);
    // Removal of the old items may be deferred, so the children are counted only after a frame.
    StepFrames(1);
    EXPECT_EQ(row->transform()->childCount(), 2);
}

// Each kind of pointer event reaches only the handlers added for it, and one tap produces down, up
// and click in that order.
TEST_F(WidgetsTest, ListenerRelaysEachKindToItsOwnList) {
    engine::Button* button = MakeButton("Button", canvas(), {0, 0}, {200, 200}, nullptr);
    auto* listener = button->gameObject()->AddComponent<ButtonListener>();
    std::string seen;
    using Kind = ButtonListener::ListenerType;
    // The returned handle is kept because RemoveListener needs it, together with the kind, to find
    // this handler again.
    auto down = listener->AddListener(Kind::PointerDown, [&](engine::GameObject*) { seen += "down "; });
    listener->AddListener(Kind::PointerClick,
                          [&](engine::GameObject* go) { seen += "click:" + go->name() + " "; });
    listener->AddListener(Kind::PointerUp, [&](engine::GameObject*) { seen += "up "; });
    // A value outside the enumeration is refused: the handle comes back without a token and
    // nothing is registered.
    EXPECT_FALSE(
        listener->AddListener(static_cast<Kind>(42), [&](engine::GameObject*) { seen += "?"; }).token);
    StepFrames(1);
    glm::vec2 at = ScreenCentre(*button->gameObject()->transformAs<engine::RectTransform>());
    PointerTap(at);
    EXPECT_EQ(seen, "down up click:Button ");
    listener->RemoveListener(Kind::PointerDown, down);
    seen.clear();
    PointerTap(at);
    EXPECT_EQ(seen, "up click:Button ");
}

// Scale is read after the press and again after the release, with waits long enough for each
// animation to settle.
TEST_F(WidgetsTest, PressSwellsTheButtonAndTheClickSpringsItBack) {
    int clicks = 0;
    engine::Button* button = MakeButton("Button", canvas(), {0, 0}, {200, 200}, &clicks);
    auto* effect = button->gameObject()->AddComponent<ButtonEffect>();
    effect->NeedSoundEffect = false;
    StepFrames(1);
    glm::vec2 at = ScreenCentre(*button->gameObject()->transformAs<engine::RectTransform>());
    PointerDown(at);
    AdvanceSeconds(0.25);
    EXPECT_NEAR(button->transform()->localScale().x, ButtonEffect::kPressScale, 1e-3f);
    PointerUp(at);
    // The click is counted on release, before the spring-back has played.
    EXPECT_EQ(clicks, 1);
    AdvanceSeconds(0.6);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-3f);
    // Not interactable: no swell.
    button->SetInteractable(false);
    PointerDown(at);
    AdvanceSeconds(0.25);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-3f);
    PointerUp(at);
}

TEST_F(WidgetsTest, ScreenMarkerSitsOverItsTargetAndGoesDarkWithIt) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0, 10, -10});
    cam->transform()->LookAt({0, 0, 0});
    engine::GameObject* tree = engine::GameObject::Create("Tree");
    // Away from the point the camera looks at, so a marker left at the middle of the screen would
    // fail the check.
    tree->transform()->SetPosition({2, 0, 1});
    engine::RectTransform* rect = MakeRect("Marker", canvas(), {0, 0}, {80, 80});
    // Anchored to the canvas's lower left corner.
    rect->SetAnchors({0, 0}, {0, 0});
    engine::RectTransform* dot = MakeRect("Dot", rect, {0, 0}, {20, 20});
    auto* marker = rect->gameObject()->AddComponent<UGUI2DHUD>();
    marker->Tager = tree->transform();
    StepFrames(2);
    // The expected place comes from the camera's own projection of the tree. It is compared with
    // the marker's screen position to within one pixel on each axis.
    glm::vec3 want = engine::Camera::main()->WorldToScreenPoint(tree->transform()->position());
    glm::vec2 at = engine::RectTransformUtility::WorldToScreenPoint(rect->position());
    EXPECT_NEAR(at.x, want.x, 1.0f);
    EXPECT_NEAR(at.y, want.y, 1.0f);
    tree->SetActive(false);
    StepFrames(2);
    // The check is on the child: when the target goes inactive, what hangs below the marker is
    // hidden.
    EXPECT_FALSE(dot->gameObject()->activeSelf());
}

// The list is dragged by an amount that need not match a whole row, then left alone for long
// enough to snap.
TEST_F(WidgetsTest, CentringSnapsAHorizontalListToARowAfterADrag) {
    engine::RectTransform* view = MakeRect("View", canvas(), {0, 0}, {600, 200});
    view->gameObject()->AddComponent<engine::Image>()->color = engine::Color::Gray(0.8f);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    engine::RectTransform* content = MakeRect("Content", view, {0, 0}, {0, 0});
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    scroll->content = content;
    auto* list = content->gameObject()->AddComponent<ListScrollRect>();
    list->mScrollRect = scroll;
    list->CellSize = {200, 200};
    auto* centre = view->gameObject()->AddComponent<ListToCenter>();
    centre->sListScrollRect = list;
    list->ListViewTranCount(20, [this](int, int) { return MakeRect("Row", nullptr, {0, 0}, {190, 190}); });
    StepFrames(1);
    glm::vec2 from = ScreenCentre(*view);
    PointerDrag(from, from - glm::vec2(130, 0), 30);
    AdvanceSeconds(2);
    EXPECT_FALSE(centre->_centering);
    // Some row's centre is at the view's centre.
    float row = (300 - content->anchoredPosition().x - 100) / 200;
    EXPECT_NEAR(row, std::round(row), 1e-4f);
    EXPECT_GE(std::round(row), 1);
    // Goes to a given row without a drag. By the same sum row 6 has its centre at 1300, so the
    // content has to end at x = -1000.
    centre->SetTargetPos(6);
    AdvanceSeconds(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x + list->ItemPosition(6).x, 300);
}

}  // namespace
}  // namespace grove::testing
