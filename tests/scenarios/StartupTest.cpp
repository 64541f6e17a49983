/*
 * Boots the game and follows its scene changes, from Application through the loading scene to
 * GameScene. The tests advance time in steps and then read the active scene, the static state of
 * LoadingScene and the order of lines in the log.
 */
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/core/Time.h"
#include "game/app/GameController.h"
#include "game/app/LoadingScene.h"
#include "game/services/PublisherSdk.h"
#include "game/world/PlayerMove.h"

namespace {

using grove::LoadingScene;
using grove::PublisherSdk;
using grove::testing::GameBoot;

class StartupTest : public GameBoot {};

TEST_F(StartupTest, ReachesTheGameSceneThroughTheLoadingScene) {
    Boot();
    EXPECT_EQ(ActiveScene(), "Application");
    AdvanceSeconds(3);
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_FALSE(LoadingScene::Loading) << "the change must be over";
    EXPECT_EQ(engine::SceneManager::GetSceneByName("LoadingScene"), nullptr);
    EXPECT_EQ(engine::SceneManager::Find("LoadingScene"), nullptr) << "the cover object is gone";
    ASSERT_NE(grove::GameController::Instance, nullptr);
    EXPECT_NE(grove::GameController::Instance->playerMove.get(), nullptr);
    // Pooled panels are named by their resource path, slashes included.
    EXPECT_NE(engine::SceneManager::FindInChildren(engine::SceneManager::Find("UICanva/Canvas"),
                                                   "UI/Prefabs/MainPanel"),
              nullptr);

    int start = log.IndexOf("DelayStartGame Start");
    int finish = log.IndexOf("DelayStartGame Finish");
    int blank = log.IndexOf("Loading Blank Scene: release resources.");
    // Together with the two comparisons below this also proves that the other two lines were
    // logged, since both indexes must then be above 0.
    ASSERT_GE(start, 0);
    // The routine ends one frame after it asked for the change; the blank scene comes after the
    // cover has faded in.
    EXPECT_LT(start, finish);
    EXPECT_LT(finish, blank);
}

TEST_F(StartupTest, ASecondChangeDuringAChangeIsIgnored) {
    Boot();
    AdvanceSeconds(3);
    LoadingScene::GotoScene("Application", "LoadingScene");
    // No frame runs between the two requests, so the first is still under way and its target must
    // stay.
    LoadingScene::GotoScene("LoadingBlankScene", "LoadingScene");
    EXPECT_EQ(LoadingScene::NextScene, "Application");
    AdvanceSeconds(2);
    EXPECT_EQ(ActiveScene(), "Application");
    EXPECT_FALSE(LoadingScene::Loading);
}

TEST_F(StartupTest, WithoutTheSdkTheStartWaitsTenRealSecondsEvenWhilePaused) {
    PublisherSdk::SetNeverReady(true);
    Boot();
    engine::Time::SetTimeScale(0);  // a paused game must still start
    // The waits end at 9.5 and 10.5 seconds, on either side of the ten second limit. The time
    // scale is 0 throughout, so the limit has to count unscaled time.
    AdvanceSeconds(9.5);
    EXPECT_EQ(ActiveScene(), "Application");
    AdvanceSeconds(1);
    EXPECT_TRUE(log.Contains("DelayStartGame Finish"));
    engine::Time::SetTimeScale(1);
    AdvanceSeconds(2);
    EXPECT_EQ(ActiveScene(), "GameScene");
}

TEST_F(StartupTest, AMissingLoadingSceneDoesNotBlockLaterChanges) {
    Boot();
    AdvanceSeconds(3);
    LoadingScene::GotoScene("Application", "NoSuchScene");
    StepFrames(1);
    // If the flag stayed set after the failure, later changes would be ignored like the second
    // request in the test above.
    EXPECT_FALSE(LoadingScene::Loading);
    EXPECT_TRUE(log.Contains("'NoSuchScene' is not registered"));
    EXPECT_EQ(ActiveScene(), "GameScene");
}

}  // namespace
