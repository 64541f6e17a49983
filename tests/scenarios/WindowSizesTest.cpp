// The interface at the window sizes a player may use: the canvas keeps the whole 1080 x 1920
// reference on screen (the width is matched on narrow windows, the height on wide ones), so the
// counters, the map panel, the first steps' tip and the order cards are all on screen and none
// covers another; the level-up window fits as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/goals/LevelPanel.h"
#include "game/goals/LevelUpPanel.h"
#include "game/goals/TaskController.h"
#include "game/goals/TaskItem.h"
#include "game/world/MapPanel.h"
#include "game/world/TouchPanel.h"

namespace grove {
namespace {

struct WindowSize {
    const char* name;
    int w, h;
};

// Holds an element's bounds in window pixels as a min and max corner. Both tests allow half a
// pixel, so rounding at a shared edge does not fail: a box that ends at x = 100 does not overlap
// one that starts at 99.6, because 99.6 is not below 99.5.
struct ScreenBox {
    std::string name;
    glm::vec2 min, max;
    bool Inside(int w, int h) const {
        return min.x >= -0.5f && min.y >= -0.5f && max.x <= w + 0.5f && max.y <= h + 0.5f;
    }
    bool Overlaps(const ScreenBox& o) const {
        return min.x < o.max.x - 0.5f && o.min.x < max.x - 0.5f && min.y < o.max.y - 0.5f &&
               o.min.y < max.y - 0.5f;
    }
};

class WindowSizesTest : public testing::WorldFixture, public ::testing::WithParamInterface<WindowSize> {
  protected:
    // The size is set after the base set-up and before a test calls StartGame, so the scene is
    // already loaded at the window size under test.
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Screen::SetSize(GetParam().w, GetParam().h);
    }
    // The screen size is static state that outlives the test, so the 540 x 960 that the fixture's
    // pointer positions assume is put back.
    void TearDown() override {
        engine::Screen::SetSize(540, 960);
        WorldFixture::TearDown();
    }
    // A null object, or one without a RectTransform, yields a box reaching to 1e9. It fails Inside
    // at every window size, and its name says "(missing)", so a lost element shows up as a
    // readable failure and not as a crash.
    static ScreenBox Box(const std::string& name, engine::GameObject* go) {
        auto* rt = go ? go->transformAs<engine::RectTransform>() : nullptr;
        if (!rt) return {name + " (missing)", {0, 0}, {1e9f, 1e9f}};
        auto corners = rt->GetWorldCorners();
        // Corners 0 and 2 are opposite ones, enough to bound an upright rectangle. Taking the min
        // and max of both keeps the box valid whichever way the conversion turns the y axis.
        glm::vec2 a = engine::CanvasRenderer::ToScreen(corners[0]);
        glm::vec2 b = engine::CanvasRenderer::ToScreen(corners[2]);
        return {name, glm::min(a, b), glm::max(a, b)};
    }
    static engine::GameObject* Named(const char* name) {
        return engine::SceneManager::FindInChildren(engine::SceneManager::Find("UICanva"), name);
    }
};

TEST_P(WindowSizesTest, TheCountersTheMapTheTipAndTheCardsAreOnScreenAndUncovered) {
    const WindowSize size = GetParam();
    StartGame();
    AdvanceSeconds(1.5);
    engine::GameObject* canvas = engine::SceneManager::Find("UICanva/Canvas");
    ASSERT_NE(canvas, nullptr);
    // The smaller ratio wins. 720 x 1600 gives min(0.667, 0.833), so the width decides; 1280 x 720
    // gives min(1.185, 0.375), so the height decides and the reference takes 405 of the 1280
    // pixels across.
    float expected = std::min(size.w / 1080.0f, size.h / 1920.0f);
    EXPECT_NEAR(canvas->GetComponent<engine::Canvas>()->scaleFactor(), expected, 1e-5f)
        << "the side that keeps the whole reference on screen is matched";

    std::vector<ScreenBox> hud = {Box("gold", Named("GoldCounter")), Box("diamonds", Named("DiamondCounter")),
                                  Box("level", Named("LevelPanel"))};
    MapPanel* mapPanel = map()->mapPanel.get();
    ASSERT_NE(mapPanel, nullptr);
    hud.push_back(Box("map", mapPanel->transform()->Find("Card")->gameObject()));
    hud.push_back(Box("tip", player()->touchPanel->go_GuideTip.get()));
    std::vector<ScreenBox> cards;
    auto* board = engine::SceneManager::FindObjectOfType<TaskController>();
    ASSERT_NE(board, nullptr);
    for (auto& ref : board->lis_TaskItems)
        if (TaskItem* card = ref.get()) cards.push_back(Box("card", card->gameObject()));
    // Empty slots were skipped above, so the count proves that three cards were measured; it also
    // keeps cards[0] below valid.
    ASSERT_EQ(cards.size(), 3u);

    for (const ScreenBox& b : hud) EXPECT_TRUE(b.Inside(size.w, size.h)) << b.name << " is cut off";
    for (const ScreenBox& c : cards) {
        EXPECT_TRUE(c.Inside(size.w, size.h)) << "a card is cut off";
        for (const ScreenBox& b : hud) EXPECT_FALSE(c.Overlaps(b)) << "a card covers the " << b.name;
    }
    // Starting j after i compares each pair once and no box with itself: ten pairs for the five
    // boxes.
    for (size_t i = 0; i < hud.size(); ++i)
        for (size_t j = i + 1; j < hud.size(); ++j)
            EXPECT_FALSE(hud[i].Overlaps(hud[j])) << hud[i].name << " and " << hud[j].name;
    // The cards leave most of the window to the map.
    float cardTop = cards[0].min.y;
    // With y down, the highest card has the smallest min.y. At a height of 960 that edge has to
    // lie below 576.
    for (const ScreenBox& c : cards) cardTop = std::min(cardTop, c.min.y);
    EXPECT_GT(cardTop, 0.6f * static_cast<float>(size.h));

    // The level-up window fits whole, its OK button included.
    LevelPanel::AddExp(3);
    // Three points take a new save from level 1 to 2, and the second that follows gives the window
    // time to open before it is looked up.
    AdvanceSeconds(1);
    auto* window = engine::SceneManager::FindObjectOfType<LevelUpPanel>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Box("window", window->transform()->Find("Window")->gameObject()).Inside(size.w, size.h));
    EXPECT_TRUE(Box("ok", window->btn_close->gameObject()).Inside(size.w, size.h));
}

// One window has the reference's own proportions at 540 x 960, others are taller or wider, so both
// ways of matching are run. The last argument names each case after its window; gtest needs these
// names unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Windows, WindowSizesTest,
                         ::testing::Values(WindowSize{"Portrait540x960", 540, 960},
                                           WindowSize{"SmallPortrait360x640", 360, 640},
                                           WindowSize{"TallPhone720x1600", 720, 1600},
                                           WindowSize{"Landscape1280x720", 1280, 720},
                                           WindowSize{"Landscape1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

class LevelUpRowsTest : public testing::WorldFixture {
  protected:
    // Levels up from `level` and returns the window's capacity and new-tree rows.
    std::pair<engine::RectTransform*, engine::RectTransform*> LevelUpFrom(int level, int exp) {
        // The level goes into the archive before the scene loads, so the game starts on it and the
        // experience added afterwards causes exactly the level-up under test.
        SetLevel(level);
        StartGame();
        LevelPanel::AddExp(exp);
        AdvanceSeconds(1);
        auto* window = engine::SceneManager::FindObjectOfType<LevelUpPanel>();
        if (!window) return {nullptr, nullptr};
        // The window exposes the text parts, while showing and moving is done on the row that
        // holds them, hence the step up to the parent.
        auto row = [](engine::Component* part) {
            return part->transform()->parent()->gameObject()->transformAs<engine::RectTransform>();
        };
        return {row(window->tx_Capacitylncreased_now.get()), row(window->tx_name.get())};
    }
};

// Level 1 to 2 keeps the tree cap: the row that would read "6 > 6" is not shown and the new tree
// moves up into its place.
TEST_F(LevelUpRowsTest, ARowWhoseValueDoesNotChangeIsNotShown) {
    auto [capacity, unlock] = LevelUpFrom(1, 3);
    ASSERT_NE(capacity, nullptr);
    EXPECT_FALSE(capacity->gameObject()->activeSelf());
    EXPECT_TRUE(unlock->gameObject()->activeSelf());
    // Equal positions show that the new tree took the hidden row's place and left no gap above it.
    EXPECT_EQ(unlock->anchoredPosition(), capacity->anchoredPosition());
}

TEST_F(LevelUpRowsTest, ALevelThatRaisesTheCapShowsIt) {
    auto [capacity, unlock] = LevelUpFrom(4, 5);
    ASSERT_NE(capacity, nullptr);
    EXPECT_TRUE(capacity->gameObject()->activeSelf()) << "6 > 7";
    EXPECT_TRUE(unlock->gameObject()->activeSelf());
    EXPECT_NE(unlock->anchoredPosition(), capacity->anchoredPosition());
}

}  // namespace
}  // namespace grove
