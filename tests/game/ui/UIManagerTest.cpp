// The panel manager driven headless: transitions, the screen mask, localisation and the close
// button.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Painter.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/CloseThisPanel.h"
#include "game/ui/UGUIAtlas.h"
#include "game/ui/UIManager.h"

namespace grove::testing {
namespace {

using OpenType = UIManager::OpenType;
using CloseType = UIManager::CloseType;

// A panel that writes its hooks into a shared log.
class ProbePanel : public UITool {
  public:
    ENGINE_CLONEABLE(ProbePanel)
    ProbePanel() = default;
    // Copies only the base part. `setting` is not in the initialiser list, so a copy starts from
    // "unset" again whatever the source held.
    ProbePanel(const ProbePanel& other) : UITool(other) {}
    // Static because the manager creates the panels, leaving the test no chance to hand over a log
    // before the awake hook runs. Null means that nothing is recorded.
    static inline std::vector<std::string>* log = nullptr;
    std::string setting = "unset";
    void SuperOnAwake() override {
        if (log) log->push_back("awake");
    }
    // Records the value of `setting` as well, so the log tells whether the configuring callback
    // had already run by then.
    void SuperOnStart() override {
        if (log) log->push_back("start:" + setting);
    }
};

constexpr const char* kPanel = "UI/Prefabs/ProbePanel";
constexpr const char* kAnimated = "UI/Prefabs/AnimatedPanel";

// Registers one plain and one animated panel prefab and routes the panels' hooks into `hooks`.
// Tests open panels through the manager and measure its transitions in simulated frames.
class UIManagerTest : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        ProbePanel::log = &hooks;
        RegisterPanel(kPanel, [](engine::GameObject& root) {
            root.AddComponent<engine::Image>()->color = engine::Color::FromBytes(200, 180, 120);
        });
        // "open" plays first (0.8 s); the trigger "close" plays "close" (0.5 s).
        RegisterPanel(kAnimated, [](engine::GameObject& root) {
            auto controller = std::make_shared<engine::AnimatorController>("panel");
            controller->AddTrigger("close");
            controller->AddState("open", std::make_shared<engine::AnimationClip>("open", 0.8f));
            controller->AddState("close", std::make_shared<engine::AnimationClip>("close", 0.5f));
            // Starts from any state, so the close trigger works whether or not the opening clip
            // has finished.
            controller->AddAnyStateTransition("close").When("close");
            root.AddComponent<engine::Animator>()->SetController(controller);
        });
        ui = UIManager::Instance();
    }
    void TearDown() override {
        // The static pointer refers to a member of this fixture object. Left set, it would dangle
        // once the test ends, and the next panel to wake would write through it.
        ProbePanel::log = nullptr;
        PanelFixture::TearDown();
    }

    // Leaves the configuring callback empty and passes `done` as the one that runs when the
    // opening transition ends. The two are easily mixed up, since both take the panel.
    ProbePanel* OpenPanel(OpenType type, float duration, std::function<void(ProbePanel*)> done = {},
                          const char* path = kPanel) {
        return ui->Open<ProbePanel>(path, canvasOpen(), {}, type, duration, engine::Ease::InOutSine,
                                    std::move(done));
    }
    // Seconds of frames until `done` holds (at most `limit`).
    double Until(const std::function<bool()>& done, double limit = 5) {
        double t = 0;
        while (!done() && t < limit) {
            StepFrames(1);
            t += kFrame;
        }
        return t;
    }
    bool MaskUp() const { return mask()->activeSelf(); }

    UIManager* ui = nullptr;
    std::vector<std::string> hooks;
};

// The mask follows the latest end time. The openings ask for 0.3 s and 0.5 s, and the request made
// at 0.2 s would end at 0.3 s, so 0.5 s wins.
TEST_F(UIManagerTest, OverlappingRequestsKeepTheMaskForTheLongest) {
    OpenPanel(OpenType::FadeIn, 0.3f);
    OpenPanel(OpenType::FadeIn, 0.5f);
    EXPECT_TRUE(MaskUp());
    AdvanceSeconds(0.2);
    // A shorter request while it is up does not shorten it.
    ui->ShowMaskTime(0.1f);
    // Until counts from now, so the 0.2 s already spent are added back before comparing with the
    // full 0.5 s.
    double hidden = 0.2 + Until([&] { return !MaskUp(); });
    EXPECT_GE(hidden, 0.5);
    // The countdown moves in steps of kMaskStep, so the mask may stay up to one step too long,
    // plus frame rounding.
    EXPECT_LE(hidden, 0.5 + UIManager::kMaskStep + 2 * kFrame);
    EXPECT_FALSE(ui->maskRunning());
}

// The same tap is made twice at the same spot, first under the mask and then after its 0.3 s have
// run out. Only the second may count.
TEST_F(UIManagerTest, MaskSwallowsTouchesOnlyWhileATransitionRuns) {
    int clicks = 0;
    engine::Button* under = MakeButton("Under", canvas(), {0, -300}, {300, 200}, &clicks);
    StepFrames(1);
    glm::vec2 at = ScreenCentre(*under->gameObject()->transformAs<engine::RectTransform>());
    ui->ShowMaskTime(0.3f);
    PointerTap(at);
    EXPECT_EQ(clicks, 0);
    AdvanceSeconds(0.35);
    PointerTap(at);
    EXPECT_EQ(clicks, 1);
}

// The countdown keeps its own running state and must still finish when there is no mask object to
// show or hide.
TEST_F(UIManagerTest, MaskCountdownRunsWithoutAMaskObject) {
    engine::World::DestroyImmediate(mask());
    ui->ShowMaskTime(0.2f);
    EXPECT_TRUE(ui->maskRunning());
    AdvanceSeconds(0.3);
    EXPECT_FALSE(ui->maskRunning());
}

// Awake and the callback both run inside Open, while start waits for the next frame. That gap is
// what lets a caller set fields that the start hook reads.
TEST_F(UIManagerTest, CallbackConfiguresThePanelBetweenItsTwoHooks) {
    ProbePanel* panel = ui->Open<ProbePanel>(kPanel, canvasOpen(), [&](ProbePanel* p) {
        hooks.push_back("callback");
        p->setting = "set";
    });
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject()->name(), kPanel);
    StepFrames(1);
    EXPECT_EQ(hooks, (std::vector<std::string>{"awake", "callback", "start:set"}));
}

TEST_F(UIManagerTest, MissingResourceOpensNothingAndShowsNoMask) {
    EXPECT_EQ(ui->Open<ProbePanel>("UI/Prefabs/Nothing", canvasOpen(), {}, OpenType::FadeIn, 0.3f), nullptr);
    // This is the fixture's message log, not ProbePanel::log. The missing path has to appear in
    // it.
    EXPECT_TRUE(log.Contains("UI/Prefabs/Nothing"));
    EXPECT_FALSE(MaskUp());
}

// An immediate close tells its listeners before it runs the callback. Closes with a transition do
// it the other way round, as EveryCloseEndsInOneDestroyAfterItsCallback checks.
TEST_F(UIManagerTest, CloseWithNoneDestroysAtOnceAndTellsTheListenersFirst) {
    ProbePanel* panel = OpenPanel(OpenType::None, 0);
    std::vector<std::string> order;
    panel->ED_OnCloseSelf += [&] { order.push_back("closed"); };
    ui->Close(panel, CloseType::None, [&] { order.push_back("callback"); });
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "callback"}));
    // Destruction is only pending at this point, so the object can still be examined until the
    // engine removes it.
    EXPECT_TRUE(engine::World::IsPendingDestroy(panel->gameObject()));
    // The mask is still asked for the default 0.3 s.
    EXPECT_TRUE(MaskUp());
    EXPECT_GE(Until([&] { return !MaskUp(); }), 0.3 - kFrame);
}

// Durations of 0.06 s, 0.3 s and 2 s must all give the same result: 0.30 s to open and 0.35 s to
// close.
TEST_F(UIManagerTest, PopUpTimesIgnoreTheDurationGiven) {
    for (float given : {0.06f, 0.3f, 2.0f}) {
        bool opened = false;
        ProbePanel* panel = OpenPanel(OpenType::Popup, given, [&](ProbePanel*) { opened = true; });
        EXPECT_NEAR(Until([&] { return opened; }), 0.30, 2 * kFrame) << given;
        EXPECT_EQ(panel->transform()->localScale(), glm::vec3(1.0f));
        engine::Ref<ProbePanel> alive(panel);
        ui->Close(panel, CloseType::PopupOutAndDestroy, {}, given);
        EXPECT_NEAR(Until([&] { return !alive; }), 0.35, 3 * kFrame) << given;
    }
}

// A replaced transition is dropped where it stands: its callback never runs and its half-changed
// values are not put right. The fade stops at a partial alpha, and the slide that follows moves
// the panel without touching that alpha.
TEST_F(UIManagerTest, ANewTransitionStopsTheRunningOneWithoutCompletingIt) {
    int fadeDone = 0, slideDone = 0;
    ProbePanel* panel = OpenPanel(OpenType::FadeIn, 0.3f, [&](ProbePanel*) { ++fadeDone; });
    AdvanceSeconds(0.1);
    float alphaWhenStopped = panel->group()->alpha;
    EXPECT_GT(alphaWhenStopped, 0.0f);
    EXPECT_LT(alphaWhenStopped, 1.0f);
    // Called on the panel itself rather than through the manager, so the rule is checked in the
    // panel's own transition code.
    panel->OpenByUp<ProbePanel>(0.3f, engine::Ease::InOutSine, [&](ProbePanel*) { ++slideDone; });
    AdvanceSeconds(1);
    EXPECT_EQ(fadeDone, 0);
    EXPECT_EQ(slideDone, 1);
    EXPECT_FLOAT_EQ(panel->group()->alpha, alphaWhenStopped);
    EXPECT_EQ(panel->transform()->localPosition(), glm::vec3(0.0f));

    // The same between closes: the first close's callback never runs, the panel goes once.
    int fadeClosed = 0, slideClosed = 0, closedEvents = 0;
    // Counts the close event across both closes. Only the close that reaches its end may raise it,
    // so the total is one.
    panel->ED_OnCloseSelf += [&] { ++closedEvents; };
    engine::Ref<ProbePanel> alive(panel);
    panel->CloseByFadeOutAndDestroy([&] { ++fadeClosed; });
    AdvanceSeconds(0.1);
    panel->CloseByUpAndDestroy([&] { ++slideClosed; });
    AdvanceSeconds(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(fadeClosed, 0);
    EXPECT_EQ(slideClosed, 1);
    EXPECT_EQ(closedEvents, 1);
}

// One way of closing and what it must do. `touchesOff` tells whether the panel stops taking
// touches as soon as the close begins.
struct CloseCase {
    CloseType type;
    double seconds;  // until the panel is gone
    bool touchesOff;
};

TEST_F(UIManagerTest, EveryCloseEndsInOneDestroyAfterItsCallback) {
    const CloseCase cases[] = {{CloseType::FadeOutAndDestroy, 0.3, true},
                               {CloseType::MoveOutToDownAndDestroy, 0.3, true},
                               {CloseType::MoveOutToUpAndDestroy, 0.3, true},
                               {CloseType::BlankCutScreenDestroy, 0.3, true},
                               {CloseType::PopupOutAndDestroy, 0.35, false}};
    for (const CloseCase& c : cases) {
        ProbePanel* panel = OpenPanel(OpenType::None, 0);
        // Gives the panel one frame before closing, so that its start hook has run.
        StepFrames(1);
        std::vector<std::string> order;
        panel->ED_OnCloseSelf += [&] { order.push_back("closed"); };
        engine::Ref<ProbePanel> alive(panel);
        ui->Close(panel, c.type, [&] { order.push_back("callback"); });
        // Read before any frame passes, so touches must be switched off by the Close call itself
        // and not by the first step of the transition.
        EXPECT_EQ(panel->group()->blocksRaycasts, !c.touchesOff) << static_cast<int>(c.type);
        EXPECT_NEAR(Until([&] { return !alive; }), c.seconds, 3 * kFrame) << static_cast<int>(c.type);
        // With a transition the callback comes first and the listeners hear of the close
        // afterwards, each exactly once.
        EXPECT_EQ(order, (std::vector<std::string>{"callback", "closed"})) << static_cast<int>(c.type);
    }
    // The blank-screen close leaves the overlay up and opaque.
    EXPECT_TRUE(cutScreen()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(cutScreen()->alpha, 1.0f);
}

// The start position is read before a frame has passed, so Open must place the panel itself. Up
// begins one canvas height above the centre and down one height below, and both end at the origin.
TEST_F(UIManagerTest, SlidesStartAScreenAwayAndArrive) {
    const float height = canvas()->gameObject()->transformAs<engine::RectTransform>()->rect().height;
    ProbePanel* up = OpenPanel(OpenType::MoveInForUp, 0.3f);
    EXPECT_FLOAT_EQ(up->transform()->localPosition().y, height);
    ProbePanel* down = OpenPanel(OpenType::MoveInForDown, 0.3f);
    EXPECT_FLOAT_EQ(down->transform()->localPosition().y, -height);
    AdvanceSeconds(0.35);
    EXPECT_EQ(up->transform()->localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(down->transform()->localPosition(), glm::vec3(0.0f));
}

// The overlay first stays opaque and then fades. With 0.4 s given, it is still opaque at 0.35 s,
// partly faded at 0.60 s, and gone at 0.85 s, when the opening callback has run.
TEST_F(UIManagerTest, CutScreenOpeningHoldsTheOverlayThenFadesIt) {
    bool opened = false;
    OpenPanel(OpenType::CutScreen, 0.4f, [&](ProbePanel*) { opened = true; });
    engine::CanvasGroup* cut = cutScreen();
    EXPECT_TRUE(cut->gameObject()->activeSelf());
    AdvanceSeconds(0.35);
    EXPECT_FLOAT_EQ(cut->alpha, 1.0f);
    EXPECT_TRUE(MaskUp());
    AdvanceSeconds(0.25);
    EXPECT_GT(cut->alpha, 0.0f);
    EXPECT_LT(cut->alpha, 1.0f);
    // The mask was asked for the duration, not for hold and fade together.
    EXPECT_FALSE(MaskUp());
    AdvanceSeconds(0.25);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(cut->gameObject()->activeSelf());
}

// The 1 s handed to Open and Close is ignored in favour of the clip lengths, 0.8 s for opening and
// 0.5 s for closing.
TEST_F(UIManagerTest, AnimatorTransitionsFollowTheirClips) {
    bool opened = false;
    double at = -1;
    ProbePanel* panel = OpenPanel(
        OpenType::Animator, 1.0f, [&](ProbePanel*) { opened = true; }, kAnimated);
    EXPECT_TRUE(MaskUp());
    at = Until([&] { return opened; });
    EXPECT_NEAR(at, 0.8, 2 * kFrame);
    // The second wait starts when the first ends, so `at` is added to measure the mask from the
    // moment of opening.
    EXPECT_NEAR(Until([&] { return !MaskUp(); }) + at, 0.8 + UIManager::kMaskStep, 3 * kFrame);

    int closed = 0;
    panel->ED_OnCloseSelf += [&] { ++closed; };
    engine::Ref<ProbePanel> alive(panel);
    ui->Close(panel, CloseType::Animator, {}, 1.0f);
    EXPECT_NEAR(Until([&] { return !alive; }), 0.5, 3 * kFrame);
    EXPECT_EQ(closed, 1);

    // Without an animator the panel ignores the animator close and stays.
    engine::Ref<ProbePanel> plain(OpenPanel(OpenType::None, 0));
    // The plain prefab has no Animator, so there is no clip whose end could destroy the panel.
    ui->Close(plain, CloseType::Animator);
    AdvanceSeconds(1);
    EXPECT_TRUE(plain);
}

// Opening a panel looks up the names of its children in the string table. A text takes the value
// as its content, while an image takes it as a sprite name: "@Badge" gives "star", which is then
// fetched from the Game atlas.
TEST_F(UIManagerTest, AtSignNamesAreLocalisedWhenTheyAreKeys) {
    SetTable("StringTemplate", {{"@Title", "Hello"}, {"@Badge", "star"}});
    engine::AtlasBuilder builder("Game", 64, 64);
    builder.Add("star", 16, 16).Clear(engine::Color::White());
    auto atlas = builder.Build();
    engine::Resources::Register<engine::SpriteAtlas>("UI/Game", atlas);
    RegisterPanel("UI/Prefabs/Texts", [](engine::GameObject& root) {
        auto add = [&](const char* name, bool active) {
            auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, root.transform());
            go->AddComponent<engine::Text>("authored");
            go->SetActive(active);
        };
        add("@Title", true);
        add("@NotAKey", true);
        add("Plain", true);
        auto* hidden = engine::GameObject::CreateWith<engine::RectTransform>("Hidden", root.transform());
        hidden->SetActive(false);
        // Placed below an inactive object to show that localisation reaches hidden branches too. A
        // panel that reveals them later would otherwise show the authored text.
        engine::GameObject::CreateWith<engine::RectTransform>("@Title", hidden->transform())
            ->AddComponent<engine::Text>("authored");
        engine::GameObject::CreateWith<engine::RectTransform>("@Badge", root.transform())
            ->AddComponent<engine::Image>();
    });
    ProbePanel* panel = ui->Open<ProbePanel>("UI/Prefabs/Texts", canvasOpen());
    std::vector<std::string> texts;
    // The argument true includes inactive objects. Without it the nested "@Title" would be missing
    // from the list.
    for (engine::Text* t : panel->gameObject()->GetComponentsInChildren<engine::Text>(true))
        texts.push_back(t->gameObject()->name() + "=" + t->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"@Title=Hello", "@NotAKey=authored", "Plain=authored",
                                               "@Title=Hello"}));
    auto* badge = panel->gameObject()->GetComponentInChildren<engine::Image>();
    EXPECT_EQ(badge->sprite(), atlas->GetSprite("star"));
}

// The first tap starts the 0.35 s pop-up close and the second arrives while it runs. The second
// must neither raise the close event again nor restart the animation.
TEST_F(UIManagerTest, CloseButtonTappedTwiceClosesItsPanelOnce) {
    ProbePanel* panel = OpenPanel(OpenType::None, 0);
    engine::Button* close = MakeButton("Close", panel->transform(), {0, 0}, {200, 200}, nullptr);
    close->gameObject()->AddComponent<CloseThisPanel>();
    int closed = 0;
    panel->ED_OnCloseSelf += [&] { ++closed; };
    StepFrames(1);
    engine::Ref<ProbePanel> alive(panel);
    glm::vec2 at = ScreenCentre(*close->gameObject()->transformAs<engine::RectTransform>());
    PointerTap(at);
    // The pop-up close keeps touches on, so a second tap reaches the button.
    PointerTap(at);
    // The two taps use up frames before Until starts counting. They are entered as four frames, so
    // that the total runs from the first press.
    double gone = 4 * kFrame + Until([&] { return !alive; });
    EXPECT_EQ(closed, 1);
    // Had the second tap closed again, the pop would have restarted and ended later.
    EXPECT_NEAR(gone, 0.35 + 2 * kFrame, 3 * kFrame);
}

}  // namespace
}  // namespace grove::testing
