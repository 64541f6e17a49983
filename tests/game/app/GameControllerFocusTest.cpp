/*
 * Checks what losing and regaining focus does to the game: it stands still meanwhile, the time
 * away becomes trees, and an ad's pause may overlap. The tests move the engine's clock by hand
 * between a loss and a regain, so years can pass without waiting. CountingMap records how many
 * trees the controller managed to add.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "game/app/GameApplication.h"
#include "game/app/GameController.h"
#include "game/base/GamePause.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/services/OrbApplication.h"
#include "game/world/MapManager.h"

namespace {

using namespace grove;
using grove::testing::EngineFixture;

// A map that counts offline trees up to a cap.
struct CountingMap : MapManager {
    ENGINE_CLONEABLE(CountingMap)
    int grown = 0;
    int cap = 1000;
    // False means there is no room and nothing was added, so the count stops at the cap however
    // often it is asked.
    bool CreateTreeOffline() override {
        if (grown >= cap) return false;
        ++grown;
        return true;
    }
};

class GameControllerFocusTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        map = engine::GameObject::Create("map")->AddComponent<CountingMap>();
        // The scope lasts to the end of SetUp, so mapManager is assigned before it closes.
        engine::World::BuildScope scope;
        controller = engine::GameObject::Create("controller")->AddComponent<GameController>();
        controller->mapManager = map;
    }
    void Away(double seconds) {
        engine::FrameLoop::SetFocus(false);
        engine::Clock::Advance(std::chrono::duration<double>(seconds));
        engine::FrameLoop::SetFocus(true);
    }
    CountingMap* map = nullptr;
    GameController* controller = nullptr;
};

TEST_F(GameControllerFocusTest, AbsenceBecomesTreesAndTheRemainderIsDropped) {
    struct Case {
        double away;
        int cap;
        int expected;
    };
    // The rounded time is divided by 0.8 s per tree and only whole trees count: 2 s gives 2.5, so
    // 2, and 2.6 rounds to 3 s, giving 3.75, so 3. An hour would be worth thousands, but the cap
    // holds it at 25. A clock that went back gives none.
    for (Case c : {Case{0.4, 100, 0}, Case{2.0, 100, 2}, Case{2.4, 100, 2}, Case{2.6, 100, 3},
                   Case{3600, 25, 25}, Case{20 * 365.25 * 86400, 25, 25}, Case{-3600, 100, 0}}) {
        map->grown = 0;
        map->cap = c.cap;
        Away(c.away);  // whole seconds, ties to even
        EXPECT_EQ(map->grown, c.expected) << "away " << c.away << " s";
        // The key is gone after each return, so the same absence cannot be counted twice.
        EXPECT_FALSE(GamePlayerPrefs::HasKey(GameController::kOfflineKey));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "离线时间 ：3600"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "离线时间"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The clock went back 3600 s while away"));
}

TEST_F(GameControllerFocusTest, LosingFocusFreezesTheGameAndTwoLossesKeepTheLaterTime) {
    engine::FrameLoop::SetFocus(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Clock::Advance(std::chrono::seconds(100));
    // A second loss without a regain (the platform can report it twice) stores the later time.
    controller->OnApplicationFocus(false);
    // Had the first loss been kept, the absence would be 104 s and worth well over 100 trees.
    engine::Clock::Advance(std::chrono::seconds(4));
    engine::FrameLoop::SetFocus(true);
    // 4 s of absence; 0.8 as a float is a little above 0.8, so five intervals do not fit.
    EXPECT_EQ(map->grown, 4);
}

TEST_F(GameControllerFocusTest, FocusAndAdPausesOverlapWithoutFreezingTheGame) {
    auto* app = engine::GameObject::Create("app")->AddComponent<GameApplication>();
    // Starts from 0.5 rather than 1, so that a restored scale can be told from a reset one.
    engine::Time::SetTimeScale(0.5f);
    engine::FrameLoop::SetFocus(false);
    // The ad begins while the scale is already 0 and ends after the focus pause. If it simply put
    // back the scale it found, the game would stay frozen.
    app->callback_didShowAdWithTag("");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    engine::FrameLoop::SetFocus(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the ad still covers the game";
    app->callback_didHideAdWithTag("");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
}

}  // namespace
