/*
 * Checks that scene loads are queued and take effect when a frame is stepped, and that resource
 * text cannot be read from outside its root. The fixture registers two builders, each leaving one
 * named object behind, so finding that object shows that its scene was built. Tests request a
 * load, step one frame, then look at the active scene, the scene count and the objects.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace {

using grove::testing::EngineFixture;
using namespace engine;

class SceneManagerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::Register("A", [](Scene&) { GameObject::Create("inA"); });
        SceneManager::Register("B", [](Scene&) { GameObject::Create("inB"); });
    }
};

TEST_F(SceneManagerTest, LoadsHappenAfterTheFrame) {
    auto op = SceneManager::LoadSceneAsync("A");
    EXPECT_FALSE(op.isDone());
    StepFrames(1);
    EXPECT_TRUE(op.isDone());
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    EXPECT_NE(SceneManager::Find("inA"), nullptr);
}

TEST_F(SceneManagerTest, SingleReplacesAllButKeptObjectsAndAdditiveAdds) {
    SceneManager::LoadScene("A");
    StepFrames(1);
    GameObject* kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    // A Ref tests false once its object is destroyed, so it can be checked after the scene is
    // gone, where a raw pointer would dangle.
    Ref<GameObject> inA(SceneManager::Find("inA"));
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    StepFrames(1);
    EXPECT_TRUE(inA);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // Without a mode the load replaces both open scenes, taking the count from 2 to 1. The kept
    // object survives without adding to that count.
    SceneManager::LoadScene("B");
    StepFrames(1);
    EXPECT_FALSE(inA);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_NE(SceneManager::Find("kept"), nullptr);
}

TEST_F(SceneManagerTest, MissingSceneIsLoggedAndNothingChanges) {
    SceneManager::LoadScene("A");
    StepFrames(1);
    auto op = SceneManager::LoadSceneAsync("Nope");
    StepFrames(1);
    // A failed load still finishes, so code waiting on isDone does not hang; failed tells the two
    // outcomes apart.
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(op.failed());
    EXPECT_TRUE(log.Contains("'Nope' is not registered"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
}

TEST_F(SceneManagerTest, TextResourcesStayInsideTheAssetsFolder) {
    Resources::SetAssetsRoot(dataDir.string());
    // One path climbs out of the root and the other ignores it by being absolute; both give an
    // empty optional.
    EXPECT_FALSE(Resources::LoadText("../etc/passwd").has_value());
    EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
    EXPECT_TRUE(log.Contains("outside the assets folder"));
}

}  // namespace
