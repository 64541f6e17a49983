/*
 * Drives canvases with simulated touches and checks what is hit, which handlers run and how
 * buttons, toggles, scroll views and sliders respond. Tests place elements in canvas units, two to
 * a pixel on a 540 x 960 screen, and run a frame before touching them. They then ask
 * EventSystem::RaycastAll directly or send presses, moves and releases through the fixture's
 * helpers. Raycasts must follow a change at once, while tints that depend on groups are checked
 * after one more frame.
 */
#include <functional>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace grove::testing {
namespace {

using engine::Button;
using engine::EventSystem;
using engine::GameObject;
using engine::Image;
using engine::PointerEventData;
using engine::RectTransform;

// Records the pointer events its object receives.
class Recorder : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
  public:
    ENGINE_CLONEABLE(Recorder)
    std::string log;
    // Each handler adds one word and a space, so a single string comparison checks which events
    // came, in what order and how often.
    void OnPointerDown(PointerEventData&) override { log += "down "; }
    void OnPointerUp(PointerEventData&) override { log += "up "; }
    void OnPointerClick(PointerEventData&) override { log += "click "; }
    void OnPointerEnter(PointerEventData&) override { log += "enter "; }
    void OnPointerExit(PointerEventData&) override { log += "exit "; }
};

class EventSystemTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    // Makes an image with a Button on it; the image is the graphic that touches hit. The counter
    // is captured by address, so it must live for as long as the button can still be pressed.
    Button* MakeButton(const std::string& name, engine::Transform* parent, glm::vec2 pos, glm::vec2 size,
                       int* clicks) {
        Image* img = MakeImage(name, parent, pos, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick() += [clicks] { ++*clicks; };
        return b;
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, RaycastListsEveryHitTopmostFirst) {
    Image* back = MakeImage("Back", canvas->transform(), {0, 0}, {400, 400});
    Image* middle = MakeImage("Middle", canvas->transform(), {0, 0}, {300, 300});
    Image* front = MakeImage("Front", middle->transform(), {0, 0}, {200, 200});
    // Front is a child of Middle, so it lies above its parent and is listed before it.
    front->color = engine::Color::Clear();  // invisible graphics still take touches
    auto* upper = MakeCanvas("Canvas_Top", 1);
    // Made first in the hierarchy but on a higher canvas: still on top.
    upper->transform()->SetAsFirstSibling();
    Image* tip = MakeImage("Tip", upper->transform(), {0, 0}, {100, 100});
    StepFrames(1);
    auto names = [](const std::vector<engine::RaycastResult>& hits) {
        std::string s;
        for (auto& h : hits) s += h.gameObject->name() + " ";
        return s;
    };
    glm::vec2 centre(270, 480);
    // The higher canvas comes first, then each canvas from its last drawn graphic to its first: a
    // child before its parent, a later sibling before an earlier one.
    EXPECT_EQ(names(EventSystem::RaycastAll(centre)), "Tip Front Middle Back ");
    tip->raycastTarget = false;
    // Switching off only the Image component takes Middle out of the list but leaves its child
    // Front hittable, unlike SetActive(false) on the object further down.
    middle->gameObject()->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(names(EventSystem::RaycastAll(centre)), "Front Back ");
    front->gameObject()->SetActive(false);
    EXPECT_EQ(names(EventSystem::RaycastAll(centre)), "Back ");
    // Outside the back image nothing is hit; over it the pointer counts as over the UI.
    EXPECT_TRUE(EventSystem::RaycastAll({5, 5}).empty());
    // Back covers x 170 to 370 and y 380 to 580, so (5, 5) is clear of it and the centre is not.
    engine::Input::PointerMove({5, 5});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    engine::Input::PointerMove(centre);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    (void)back;
}

TEST_F(EventSystemTest, GroupsThatDoNotBlockRaycastsHideTheirSubtree) {
    auto* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {400, 400});
    auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* child = MakeRect("Child", panel, {0, 0}, {400, 400});
    auto* childGroup = child->gameObject()->AddComponent<engine::CanvasGroup>();
    MakeImage("Image", child, {0, 0}, {100, 100});
    StepFrames(1);
    // Raycasts afresh at each call, so the checks below see group changes without a frame in
    // between.
    auto hits = [] { return EventSystem::RaycastAll({270, 480}); };
    EXPECT_EQ(hits().size(), 1u);
    // Set on the panel, two levels above the image: the flag reaches through the child's own
    // group, which still blocks.
    group->blocksRaycasts = false;
    EXPECT_EQ(hits().size(), 0u);
    // Cuts the child off from the panel's flag, so only its own blocksRaycasts, still true, counts
    // for the image.
    childGroup->SetIgnoreParentGroups(true);
    EXPECT_EQ(hits().size(), 1u);
    // Alpha alone does not stop touches.
    childGroup->alpha = 0;
    EXPECT_EQ(hits().size(), 1u);
    // The last group below the blocking one is found too, and one that ignores its parents but
    // blocks nothing itself keeps its subtree hidden.
    childGroup->SetIgnoreParentGroups(false);
    auto* last = MakeRect("Last", panel, {0, 0}, {400, 400});
    // Plain sits directly under the panel with no group of its own, so it stays hidden whatever
    // the groups beside it do.
    MakeImage("Plain", panel, {0, 0}, {100, 100});
    auto* lastGroup = last->gameObject()->AddComponent<engine::CanvasGroup>();
    MakeImage("LastImage", last, {0, 0}, {100, 100});
    StepFrames(1);
    EXPECT_EQ(hits().size(), 0u);
    lastGroup->SetIgnoreParentGroups(true);
    ASSERT_EQ(hits().size(), 1u);
    // Three images cover this point, but only the one whose group ignores the panel is found.
    EXPECT_EQ(hits()[0].gameObject->name(), "LastImage");
    lastGroup->blocksRaycasts = false;
    EXPECT_EQ(hits().size(), 0u);
}

// What a touch hits is worked out from a kept picture of the canvases' trees; every kind of
// change to their shape made after a first touch must show in the next one.
struct ShapeChange {
    // Becomes the name of the generated test, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Makes the change by itself, without running a frame, so the next raycast has to notice it
    // unaided.
    std::function<void(engine::Canvas&, Image& back, Image& front)> change;
    const char* hits;  // topmost first
};

class TouchesFollowTheHierarchy : public UiFixture, public ::testing::WithParamInterface<ShapeChange> {};

TEST_P(TouchesFollowTheHierarchy, AfterEachKindOfChange) {
    engine::Canvas* canvas = MakeCanvas();
    Image* back = MakeImage("Back", canvas->transform(), {0, 0}, {400, 400});
    Image* front = MakeImage("Front", canvas->transform(), {0, 0}, {200, 200});
    StepFrames(1);
    auto names = [] {
        std::string s;
        for (auto& h : EventSystem::RaycastAll({270, 480})) s += h.gameObject->name() + " ";
        return s;
    };
    // More than a check of the start: this first raycast builds the kept picture that the change
    // must then make out of date. Without it the second raycast would start fresh and prove
    // nothing.
    ASSERT_EQ(names(), "Front Back ");
    GetParam().change(*canvas, *back, *front);
    EXPECT_EQ(names(), GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TouchesFollowTheHierarchy,
    ::testing::Values(
        ShapeChange{"ObjectAdded",
                    [](engine::Canvas& c, Image&, Image&) {
                        // Added as the last sibling, so it lies on top of Front and Back.
                        MakeImage("New", c.transform(), {0, 0}, {50, 50});
                    },
                    "New Front Back "},
        ShapeChange{
            "ObjectDestroyed",
            [](engine::Canvas&, Image&, Image& front) { engine::DestroyImmediate(front.gameObject()); },
            "Back "},
        ShapeChange{"GraphicRemoved",
                    [](engine::Canvas&, Image&, Image& front) { engine::DestroyImmediate(&front); }, "Back "},
        ShapeChange{"ObjectSwitchedOff",
                    [](engine::Canvas&, Image&, Image& front) { front.gameObject()->SetActive(false); },
                    "Back "},
        ShapeChange{"SiblingsReordered",
                    [](engine::Canvas&, Image&, Image& front) { front.transform()->SetAsFirstSibling(); },
                    "Back Front "},
        ShapeChange{"MovedUnderAMaskThatMissesTheTouch",
                    [](engine::Canvas& c, Image&, Image& front) {
                        // The view is centred 150 pixels right of the touch and is 50 wide,
                        // covering x 395 to 445, so its mask shuts out the touch at 270.
                        auto* view = MakeRect("View", c.transform(), {300, 0}, {100, 100});
                        view->gameObject()->AddComponent<engine::RectMask2D>();
                        front.transform()->SetParent(view, true);
                    },
                    "Back "},
        ShapeChange{"MaskSwitchedOn",
                    [](engine::Canvas& c, Image& back, Image&) {
                        // The mask goes on the canvas itself and is off while the tree below it
                        // changes; switching it on is the last step before the raycast.
                        auto* mask = c.gameObject()->AddComponent<engine::RectMask2D>();
                        mask->SetEnabled(false);
                        // 2000 units are 1000 pixels, far off the screen, so Back and its view
                        // cannot be hit. Front lies within the canvas's own mask and must remain.
                        back.rectTransform()->SetAnchoredPosition({2000, 0});
                        auto* view = MakeRect("View", c.transform(), {2000, 0}, {100, 100});
                        view->gameObject()->AddComponent<engine::RectMask2D>();
                        back.transform()->SetParent(view, true);
                        mask->SetEnabled(true);
                    },
                    "Front "},
        ShapeChange{"WorldObjectMovedIntoTheCanvas",
                    [](engine::Canvas& c, Image&, Image&) {
                        // Starts outside any canvas, so its image is no hit until the object is
                        // moved under one.
                        auto* world = engine::GameObject::Create("World");
                        MakeImage("New", world->transform(), {0, 0}, {50, 50});
                        EventSystem::RaycastAll({270, 480});  // the picture now holds it
                        world->transform()->SetParent(c.transform(), false);
                    },
                    "New Front Back "},
        ShapeChange{"PlainObjectHoldingAGraphicDestroyed",
                    [](engine::Canvas& c, Image&, Image& front) {
                        // Created without a RectTransform, so the graphic hangs below an object
                        // that is not a UI element itself. Destroying that object takes Front with
                        // it.
                        auto* holder = engine::GameObject::Create("Holder", c.transform());
                        front.transform()->SetParent(holder->transform(), true);
                        EventSystem::RaycastAll({270, 480});  // the picture now holds it
                        engine::DestroyImmediate(holder);
                    },
                    "Back "},
        ShapeChange{"GroupAddedThatBlocksNothing",
                    [](engine::Canvas&, Image&, Image& front) {
                        // The group sits on Front's own object: it hides that graphic as well as
                        // anything below it.
                        front.gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
                    },
                    "Back "}),
    [](const ::testing::TestParamInfo<ShapeChange>& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, TapEntersPressesClicksAndLeaves) {
    Image* img = MakeImage("Target", canvas->transform(), {0, 0}, {200, 200});
    auto* rec = img->gameObject()->AddComponent<Recorder>();
    StepFrames(1);
    PointerTap({270, 480});
    // A touch has no position once it is lifted, so the tap ends with an exit. The click comes
    // after the release.
    EXPECT_EQ(rec->log, "enter down up click exit ");
    rec->log.clear();
    // Pressed on it, released elsewhere: no click.
    PointerDown({270, 480});
    PointerMoveTo({20, 20});
    PointerUp({20, 20});
    // The exit comes when the finger slides off, before the release. The release still goes to the
    // object that was pressed, though the finger is no longer over it.
    EXPECT_EQ(rec->log, "enter down exit up ");
}

TEST_F(EventSystemTest, ClickSurvivesSmallMovesButADragBubblesToTheScrollViewAndCancelsIt) {
    auto* view = MakeRect("Scroll", canvas->transform(), {0, 0}, {600, 600});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    view->gameObject()->AddComponent<Image>();  // the scroll view takes touches between buttons
    auto* content = MakeRect("Content", view, {0, 0}, {600, 1800});
    // Anchored and pivoted at the top edge: position 0 shows the start of the content, and y grows
    // as the content is pulled up.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1800});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    // Leaves only vertical scrolling, so sideways movement cannot shift the content.
    scroll->horizontal = false;
    int clicks = 0;
    Button* button = MakeButton("Item", content, {0, -300}, {300, 150}, &clicks);
    StepFrames(1);
    // Worked out from the layout after a frame. Both drags can start here because the first one
    // leaves the content where it was.
    glm::vec2 at = ScreenCentre(*button->gameObject()->transformAs<RectTransform>());

    // Two small steps, 5 pixels in all: the press still counts as a click and the content does not
    // move.
    PointerDrag(at, at + glm::vec2(0, -5), 2);  // under the 10-pixel threshold
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(content->anchoredPosition().y, 0);

    // The button takes the press but does not handle drags, so the drag goes up to the scroll view
    // and the pending click is dropped.
    PointerDrag(at, at + glm::vec2(0, -60), 6);  // a real drag, upwards on screen
    EXPECT_EQ(clicks, 1);
    // 60 screen pixels are 120 canvas units; the first 10 pixels only start the drag.
    EXPECT_GT(content->anchoredPosition().y, 80);
    EXPECT_FALSE(button->IsPressed());
    // The drag target must be let go on release, or later moves would still reach the scroll view.
    EXPECT_EQ(engine::EventSystem::pointer().pointerDrag.get(), nullptr);
}

TEST_F(EventSystemTest, ObjectsDestroyedUnderTheFingerAreForgotten) {
    int clicks = 0;
    auto* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {400, 400});
    Button* b = MakeButton("Button", panel, {0, 0}, {200, 200}, &clicks);
    StepFrames(1);
    PointerDown({270, 480});
    // Destroyed between press and release, so the event system must not reach for the button when
    // the finger moves or lifts.
    engine::DestroyImmediate(b->gameObject());
    PointerMoveTo({270, 300});
    PointerUp({270, 300});
    EXPECT_EQ(clicks, 0);
    // A click whose listener destroys the button's own panel.
    Button* again = MakeButton("Again", panel, {0, 0}, {200, 200}, &clicks);
    // Runs after the counting listener from MakeButton, so the click is counted before the panel
    // goes. The button is then destroyed while its own click is still being delivered.
    again->onClick() += [&] { engine::DestroyImmediate(panel->gameObject()); };
    StepFrames(1);
    PointerTap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::RaycastAll({270, 480}).empty());
    // A second tap at the same place finds nothing, neither the old button nor a remembered
    // target.
    PointerTap({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonsIgnoreTapsWhenNotInteractable) {
    int clicks = 0;
    Button* b = MakeButton("Button", canvas->transform(), {0, 0}, {200, 200}, &clicks);
    StepFrames(1);
    // First the button's own switch, then a group on the canvas above it: either one alone is
    // enough to stop the tap.
    b->SetInteractable(false);
    PointerTap({270, 480});
    EXPECT_EQ(clicks, 0);
    b->SetInteractable(true);
    canvas->gameObject()->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
    PointerTap({270, 480});
    EXPECT_EQ(clicks, 0);
    canvas->gameObject()->GetComponent<engine::CanvasGroup>()->SetInteractable(true);
    // With both switches on again the same tap counts, which shows that the earlier ones failed
    // only because of them.
    PointerTap({270, 480});
    EXPECT_EQ(clicks, 1);
    // Groups that come, go or are switched off after the button last looked still count.
    auto* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {400, 400});
    panel->gameObject()->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
    // The canvas group allows interaction at this point, so only the panel's group can make the
    // button unusable.
    b->transform()->SetParent(panel, true);
    EXPECT_FALSE(b->IsInteractable());
    // A group that is switched off counts as absent, even though its own interactable flag is
    // still false.
    panel->gameObject()->GetComponent<engine::CanvasGroup>()->SetEnabled(false);
    EXPECT_TRUE(b->IsInteractable());
    panel->gameObject()->GetComponent<engine::CanvasGroup>()->SetEnabled(true);
    EXPECT_FALSE(b->IsInteractable());
    panel->gameObject()->GetComponent<engine::CanvasGroup>()->SetEnabled(false);
    EXPECT_TRUE(b->IsInteractable());
    // A group on the button's own object counts just like one above it, and destroying the group
    // lifts its effect at once.
    auto* inner = b->gameObject()->AddComponent<engine::CanvasGroup>();
    inner->SetInteractable(false);
    EXPECT_FALSE(b->IsInteractable());
    engine::DestroyImmediate(inner);
    EXPECT_TRUE(b->IsInteractable());
    // So does a group on a plain object inside the canvas.
    auto* holder = engine::GameObject::Create("Holder", canvas->transform());
    holder->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
    // Leaves the panel, whose group is switched off, for a holder whose group forbids interaction.
    b->transform()->SetParent(holder->transform(), true);
    EXPECT_FALSE(b->IsInteractable());
    engine::DestroyImmediate(holder->GetComponent<engine::CanvasGroup>());
    EXPECT_TRUE(b->IsInteractable());
}

// A button's or a toggle's tint follows the groups above it from one frame to the next, though no
// event reaches it when a group changes.
TEST_F(EventSystemTest, TheTintFollowsTheGroupsAboveWithoutAnEvent) {
    for (bool toggle : {false, true}) {
        SCOPED_TRACE(toggle ? "toggle" : "button");
        Image* img = MakeImage("Selectable", canvas->transform(), {0, 0}, {200, 200});
        engine::Selectable* b =
            toggle ? static_cast<engine::Selectable*>(img->gameObject()->AddComponent<engine::Toggle>())
                   : img->gameObject()->AddComponent<Button>();
        auto* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {400, 400});
        auto* outer = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* inner = panel->gameObject()->AddComponent<engine::CanvasGroup>();
        StepFrames(1);
        // A known start: with both groups allowing interaction the tint is the normal colour.
        ASSERT_EQ(img->tint(), b->colors.normalColor);
        // The steps run in order and each builds on the state the last one left, so they cannot be
        // reordered or dropped singly. For example, "it listens again" is unusable only because
        // the step before it switched the outer group off.
        const struct {
            const char* step;
            std::function<void()> act;
            bool usable;
        } steps[] = {
            {"outer off", [&] { outer->SetInteractable(false); }, false},
            {"outer on", [&] { outer->SetInteractable(true); }, true},
            {"a closed panel beside it", [&] { inner->SetInteractable(false); }, true},
            {"moved under the closed panel", [&] { b->transform()->SetParent(panel, true); }, false},
            {"the panel ignores the outer group",
             [&] {
                 // The panel's own group is opened first, so the closed outer group is the only
                 // obstacle, and ignoring it makes the control usable.
                 inner->SetInteractable(true);
                 outer->SetInteractable(false);
                 inner->SetIgnoreParentGroups(true);
             },
             true},
            {"it listens again", [&] { inner->SetIgnoreParentGroups(false); }, false},
            {"switched off and on again",
             [&] {
                 // Coming back to life must not reset the tint to normal: the outer group is still
                 // closed.
                 b->gameObject()->SetActive(false);
                 b->gameObject()->SetActive(true);
             },
             false},
            {"the outer group switched off", [&] { outer->SetEnabled(false); }, true},
            {"and on", [&] { outer->SetEnabled(true); }, false},
            {"the outer group gone", [&] { engine::DestroyImmediate(outer); }, true},
            {"a closed group added on it",
             [&] { b->gameObject()->AddComponent<engine::CanvasGroup>()->SetInteractable(false); }, false},
        };
        for (const auto& s : steps) {
            s.act();
            // The tint is brought up to date during a frame, so one is run after each step before
            // looking at it.
            StepFrames(1);
            EXPECT_EQ(img->tint(), s.usable ? b->colors.normalColor : b->colors.disabledColor) << s.step;
        }
        // The control was moved under the panel, so it goes too. The outer group was destroyed in
        // a step, which lets the next round begin with a canvas that has no group.
        engine::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(EventSystemTest, PressedTintAppliesWhileHeldAndButtonsCanShareTheirListeners) {
    int clicks = 0;
    Button* b = MakeButton("Button", canvas->transform(), {0, 0}, {200, 200}, &clicks);
    auto* img = b->gameObject()->GetComponent<Image>();
    StepFrames(1);
    PointerDown({270, 480});
    EXPECT_EQ(img->tint(), b->colors.pressedColor);
    // Released where it was pressed, so this is a click as well and the count is now 1.
    PointerUp({270, 480});
    // The tapped button stays selected until the next press elsewhere.
    EXPECT_EQ(img->tint(), b->colors.selectedColor);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), b->gameObject());
    PointerTap({10, 10});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    EXPECT_EQ(img->tint(), b->colors.normalColor);
    // The tint is kept apart from the image's own colour, which none of the states change.
    EXPECT_EQ(img->color, engine::Color::White());
    int copyClicks = 0;
    Button* copy = MakeButton("Copy", canvas->transform(), {0, 300}, {100, 100}, &copyClicks);
    copy->ShareOnClick(*b);
    copy->Press();
    // Pressing the copy runs the first button's listeners, taking the count from 1 to 2. The
    // copy's own counter stays at 0 because the shared list takes the place of its own.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(copyClicks, 0);
    // A listener that throws is logged; the others still run.
    b->onClick() += [] { throw std::runtime_error("boom"); };
    b->onClick() += [&] { clicks += 10; };
    b->Press();
    // 2 + 1 from the first listener + 10 from the last, which was added after the one that throws.
    EXPECT_EQ(clicks, 13);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(EventSystemTest, ScrollInertiaCarriesOnAndElasticEdgesSpringBack) {
    auto* view = MakeRect("Scroll", canvas->transform(), {0, 0}, {600, 600});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* content = MakeRect("Content", view, {0, 0}, {600, 3000});
    content->SetAnchors({0, 1}, {1, 1});
    // The pivot and anchors at the top make 0 the resting position there. With 3000 units of
    // content in a 600-unit view, y can go up to 2400.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 3000});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    std::vector<glm::vec2> values;
    // Keeps every reported position, so the test can check that listeners hear of movement and
    // where it ended.
    scroll->onValueChanged += [&](glm::vec2 v) { values.push_back(v); };
    StepFrames(1);
    // The vertical position runs from 1 at the top to 0 at the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);

    // A quick flick upwards: the content keeps going after release, slows and stops.
    PointerDrag({270, 600}, {270, 450}, 3);
    float atRelease = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 100);
    StepFrames(30);
    float later = content->anchoredPosition().y;
    EXPECT_GT(later, atRelease + 50);
    // Long enough for the glide to die out. The velocity must then be exactly zero, not merely
    // small.
    AdvanceSeconds(6);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0));
    EXPECT_GT(values.size(), 5u);
    EXPECT_LT(values.back().y, 1);

    // Pulled down past the top: it stretches less than the finger, then springs back to the top.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.02);
    PointerDown({270, 400});
    // Ten moves of 20 pixels down, from 400 to 600, with the content already at its top edge.
    for (int i = 1; i <= 10; ++i) PointerMoveTo({270, 400.0f + 20 * i});
    // Below the top edge y is negative, so the sign is turned to give the length of the stretch.
    float stretched = -content->anchoredPosition().y;
    EXPECT_GT(stretched, 20);
    // An undamped pull would give (200 - 10) * 2 = 380 units, so a smaller value shows that the
    // edge resists.
    EXPECT_LT(stretched, 380);  // the finger moved 200 pixels = 400 units, less the threshold
    PointerUp({270, 600});
    AdvanceSeconds(2);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
    EXPECT_EQ(scroll->velocity().y, 0);

    // Clamped: never past the edge.
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // A 300-pixel pull from the top, longer than the elastic one. The tiny tolerance allows only
    // for rounding.
    PointerDrag({270, 400}, {270, 700}, 6);
    EXPECT_GE(content->anchoredPosition().y, -0.01f);
}

TEST_F(EventSystemTest, TogglesInAGroupSwitchEachOtherOff) {
    auto* groupGo = MakeRect("Tabs", canvas->transform(), {0, 0}, {600, 200})->gameObject();
    auto* group = groupGo->AddComponent<engine::ToggleGroup>();
    engine::Toggle* tabs[2];
    std::string events;
    for (int i = 0; i < 2; ++i) {
        Image* img = MakeImage("Tab" + std::to_string(i), groupGo->transform(),
                               {i == 0 ? -150.0f : 150.0f, 0}, {200, 200});
        tabs[i] = img->gameObject()->AddComponent<engine::Toggle>();
        // Both tabs start off, and the listener is added only after this and SetGroup, so neither
        // call is recorded.
        tabs[i]->SetIsOnWithoutNotify(false);
        tabs[i]->SetGroup(group);
        tabs[i]->onValueChanged +=
            [&events, i](bool on) { events += std::to_string(i) + (on ? "+" : "-") + " "; };
    }
    StepFrames(1);
    // Without switching off allowed the group starts with one on.
    EXPECT_TRUE(tabs[0]->isOn());
    // Drops whatever was reported while the group picked its first tab, so only the tap below is
    // recorded.
    events.clear();
    PointerTap(ScreenCentre(*tabs[1]->gameObject()->transformAs<RectTransform>()));
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_FALSE(tabs[0]->isOn());
    // The old tab goes off before the new one comes on, so a listener never sees both on.
    EXPECT_EQ(events, "0- 1+ ");
    // Tapping the one that is on keeps it on.
    PointerTap(ScreenCentre(*tabs[1]->gameObject()->transformAs<RectTransform>()));
    EXPECT_TRUE(tabs[1]->isOn());
    // From here a tap on the active tab may leave the group with none on.
    group->allowSwitchOff = true;
    PointerTap(ScreenCentre(*tabs[1]->gameObject()->transformAs<RectTransform>()));
    EXPECT_FALSE(tabs[1]->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(EventSystemTest, SliderFollowsThePointerAndMovesItsFill) {
    auto* bar = MakeRect("Slider", canvas->transform(), {0, 0}, {800, 60});
    // Gives the bar a graphic to be hit; a slider without one would get no touches.
    bar->gameObject()->AddComponent<Image>();
    auto* area = MakeRect("Fill Area", bar, {0, 0}, {0, 0});
    area->Stretch();
    auto* fill = MakeImage("Fill", area, {0, 0}, {0, 0}, engine::Color(0, 1, 0))->rectTransform();
    // With no size of its own the fill is exactly as large as its anchors make it, so moving the
    // right anchor is enough to show the value.
    fill->SetSizeDelta({0, 0});
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->maxValue = 10;
    // Outside the slider's range of 0 to 10, so a listener that never ran would be noticed.
    float last = -1;
    slider->onValueChanged += [&](float v) { last = v; };
    StepFrames(1);
    // 3/4 of the way along the bar (800 units = 400 pixels, starting at 70).
    PointerDown({70 + 300, 480});
    // 300 of 400 pixels is 0.75, times 10 gives 7.5. The value jumps on the press itself, before
    // any move.
    EXPECT_NEAR(slider->value(), 7.5f, 0.05f);
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 0.01f);
    PointerMoveTo({70 + 40, 480});
    PointerUp({70 + 40, 480});
    // 40 of 400 pixels is 0.1, which gives 1.0; the slider keeps following while the finger is
    // held.
    EXPECT_NEAR(slider->value(), 1.0f, 0.05f);
    EXPECT_NEAR(last, slider->value(), 1e-6);
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    // Whole numbers round 3.4 to 3, and a value beyond the maximum is held at 10.
    EXPECT_EQ(slider->value(), 3);
    slider->SetValue(99);
    EXPECT_EQ(slider->value(), 10);
}

}  // namespace
}  // namespace grove::testing
