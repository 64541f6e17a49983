/*
 * Checks how the pool creates, reuses and retires objects. CreatePool builds from a registered
 * prefab when nothing is waiting, RecycleObj deactivates an object and queues it, and the next
 * request takes the one that has waited longest. TimingRecycleObj leaves the recycling to a
 * repeating sweep, so those tests have to advance frames or time. The fixture registers an empty
 * prefab and fetches the singleton for each test.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Resources.h"
#include "game/base/LoadManager.h"
#include "game/base/PoolManager.h"

namespace {

using grove::PoolManager;
using grove::PoolType;
using grove::testing::EngineFixture;
using namespace engine;

class PoolManagerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The tests ask for "thing" alone; PoolType::ObjPath supplies the folder in front of it,
        // so the two must agree.
        Resources::RegisterPrefab("Entities/Prefabs/thing", [](GameObject&) {});
        pool = PoolManager::Instance();
        ASSERT_NE(pool, nullptr);
    }
    void TearDown() override {
        Resources::Clear();
        EngineFixture::TearDown();
    }
    PoolManager* pool = nullptr;
};

TEST_F(PoolManagerTest, ReusesFirstRecycledFirst) {
    GameObject* a = pool->CreatePool("thing", PoolType::ObjPath, nullptr);
    GameObject* b = pool->CreatePool("thing", PoolType::ObjPath, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "thing");
    // Recycled in the order a, b and expected back in that order: the pool works as a queue, not
    // as a stack.
    pool->RecycleObj(a);
    pool->RecycleObj(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->CreatePool("thing", PoolType::ObjPath, nullptr), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->CreatePool("thing", PoolType::ObjPath, nullptr), b);
}

TEST_F(PoolManagerTest, ReuseKeepsLocalPlacementUnderTheNewParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* a = pool->CreatePool("thing", PoolType::ObjPath, nullptr);
    a->transform()->SetLocalPosition({1, 2, 3});
    pool->RecycleObj(a);
    // The parent stands at x = 10, so a reuse that kept the world position would shift the local x
    // by 10 and fail the last check.
    pool->CreatePool("thing", PoolType::ObjPath, parent->transform());
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->localPosition(), glm::vec3(1, 2, 3));
}

TEST_F(PoolManagerTest, DestroyedObjectsInThePoolAreSkipped) {
    GameObject* a = pool->CreatePool("thing", PoolType::ObjPath, nullptr);
    GameObject* b = pool->CreatePool("thing", PoolType::ObjPath, nullptr);
    pool->RecycleObj(a);
    pool->RecycleObj(b);
    // a is at the head of the queue when it is destroyed, so the next request has to pass over the
    // dead entry to reach b.
    DestroyImmediate(a);
    EXPECT_EQ(pool->CreatePool("thing", PoolType::ObjPath, nullptr), b);
}

TEST_F(PoolManagerTest, MissingResourceLogsTheFullPathEveryTime) {
    EXPECT_EQ(pool->CreatePool("ghost", PoolType::UI, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("创建  <UI/Prefabs/ghost>  物体失败"));
    // Not cached as missing: a later request tries again and finds what was registered since.
    Resources::RegisterPrefab("UI/Prefabs/ghost", [](GameObject&) {});
    EXPECT_NE(pool->CreatePool("ghost", PoolType::UI, nullptr), nullptr);
}

TEST_F(PoolManagerTest, TimedRecycleWaitsForTheNextSweepAfterItsTime) {
    GameObject* a = pool->CreatePool("thing", PoolType::ObjPath, nullptr);
    // Even a delay of 0 does not recycle inside the call; the object stays active until a sweep
    // sees it.
    pool->TimingRecycleObj(0, a);
    EXPECT_TRUE(a->activeSelf()) << "nothing happens before a sweep";
    StepFrames(1);
    EXPECT_FALSE(a->activeSelf()) << "the first sweep after game time moved on recycles it";
    EXPECT_FALSE(pool->IsInvoking("UpdateRecycleList")) << "an empty list stops the sweep";
}

TEST_F(PoolManagerTest, TimedRecyclesAreRoundedUpToTheSweep) {
    GameObject* a = pool->CreatePool("thing", PoolType::ObjPath, nullptr);
    GameObject* b = pool->CreatePool("thing", PoolType::ObjPath, nullptr);
    pool->TimingRecycleObj(0.15f, a);
    pool->TimingRecycleObj(0.45f, b);
    // At 0.18 the last sweep was the one at 0.1, before a was due. The next step reaches 0.23 and
    // passes the sweep at 0.2, and the last one reaches 0.53 and passes the sweep at 0.5, the
    // first after b's 0.45.
    AdvanceSeconds(0.18);
    EXPECT_TRUE(a->activeSelf()) << "due at 0.15 but the sweeps run at 0, 0.1, 0.2...";
    AdvanceSeconds(0.05);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    AdvanceSeconds(0.3);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(PoolManagerTest, SingletonReadsNullAfterItsInstanceWasDestroyed) {
    Ref<GameObject> holder(pool->gameObject());
    EXPECT_EQ(holder->name(), "(singleton) PoolManager");
    DestroyImmediate(pool->gameObject());
    // Destroying the instance counts as quitting, so Instance() returns null from then on and does
    // not build a second manager. Callers that may run that late have to check for it.
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    EXPECT_TRUE(PoolManager::applicationIsQuitting());
}

}  // namespace
