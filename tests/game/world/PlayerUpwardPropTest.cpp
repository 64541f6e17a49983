/*
 * Checks the stack of gathered material a character carries. AddToUpward raises the stored count
 * for the kind, reports the same amount to the daily harvest task and plays a sound limited in
 * rate; ExpendBranchTypeCount takes from that count. Counts live in the archive, so they last from
 * one step of a test to the next.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/audio/SoundManager.h"
#include "game/rules/TaskProgress.h"
#include "game/save/Archives.h"
#include "game/world/PlayerUpwardProp.h"

namespace grove {
namespace {

class PlayerUpwardPropTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
        // Lives until SetUp returns, and the first test then finds Instance set without running a
        // frame.
        engine::World::BuildScope scope;
        stack = engine::GameObject::Create("stack")->AddComponent<PlayerUpwardProp>();
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        EngineFixture::TearDown();
    }
    PlayerUpwardProp* stack = nullptr;
};

TEST_F(PlayerUpwardPropTest, PublishesItselfAndIsTheCollectPoint) {
    EXPECT_EQ(PlayerUpwardProp::Instance.get(), stack);
    EXPECT_EQ(stack->GetBackpackPoint(), stack->gameObject());
}

TEST_F(PlayerUpwardPropTest, RapidPickupsCountEveryUnitButSoundOncePerTenthOfASecond) {
    SoundManager* sound = SoundManager::Instance();
    // Taken as a base, since only the difference tells how many effects this test played.
    const int played = sound->lastEffectId();
    // All ten calls fall within one frame, so they share a single sound while each still counts
    // its unit.
    for (int i = 0; i < 10; ++i) stack->AddToUpward(BranchType::branch3);
    EXPECT_EQ(PlayerUpwardProp::GetBranchTypeCount(BranchType::branch3), 10);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PropCount, "branch3", 0), 10);
    EXPECT_EQ(TaskProgress::ReportedProgress(TaskDailiesType::HarvestMaterials), 10);
    EXPECT_EQ(sound->lastEffectId() - played, 1);
    // Real time moves on with the frames.
    StepFrames(7);
    // One call with 4 units adds 4 to the count and the task but plays one sound.
    stack->AddToUpward(BranchType::branch3, 4);
    EXPECT_EQ(PlayerUpwardProp::GetBranchTypeCount(BranchType::branch3), 14);
    EXPECT_EQ(TaskProgress::ReportedProgress(TaskDailiesType::HarvestMaterials), 14);
    EXPECT_EQ(sound->lastEffectId() - played, 2);
}

TEST_F(PlayerUpwardPropTest, SpendingNeverTakesMoreThanIsCarried) {
    struct Case {
        int carried, need;
        bool spent;
        int left;
    };
    // Spending is all or nothing: 4 against 5 fails and leaves 4. A negative need is refused,
    // since 2 - (-3) would raise the stock to 5.
    for (Case c : {Case{5, 5, true, 0}, Case{4, 5, false, 4}, Case{9, 3, true, 6}, Case{2, -3, false, 2}}) {
        // Empties what the previous case left, so that each starts from its own amount.
        Archives::ExpendAllArchiveItem(ArchivesType::PropCount, "branch7", "null");
        if (c.carried) stack->AddToUpward(BranchType::branch7, c.carried);
        EXPECT_EQ(stack->ExpendBranchTypeCount(BranchType::branch7, c.need), c.spent)
            << c.carried << " - " << c.need;
        EXPECT_EQ(PlayerUpwardProp::GetBranchTypeCount(BranchType::branch7), c.left);
    }
    EXPECT_EQ(PlayerUpwardProp::GetBranchTypeCount(BranchType::branch12), 0) << "a kind never gathered";
}

}  // namespace
}  // namespace grove
