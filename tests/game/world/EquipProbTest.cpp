/*
 * Checks how stored gains and the Giant buff end up in the radii of a character's two capsules. A
 * gain record changes the addEffect of the probe with the matching type, and that probe recomputes
 * its capsule's radius. The tests read the radius straight after the change, with no frame
 * between, so the update has to run within the call that caused it.
 */
#include <gtest/gtest.h>

#include "../config/TableFixture.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/config/GameSetting.h"
#include "game/save/Archives.h"
#include "game/world/Buff.h"
#include "game/world/EquipProb.h"

namespace grove {
namespace {

// A character with the two range probes over their capsules, started.
class EquipProbTest : public testing::TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
        SetTable("BuffTemplate", {{"Giant", "Giant", "600", "10", "120"}});
        // Sets the growth factor to 2, the number the Giant test relies on.
        SetAsset("GameSetting", R"({"BuffGaintScale": 2})");
        {
            // The probes get their type and capsule inside this block; the frame after it starts
            // them with both in place.
            engine::World::BuildScope scope;
            engine::GameObject* player = engine::GameObject::Create("player");
            collect = engine::GameObject::Create("collect", player->transform())
                          ->AddComponent<engine::CapsuleCollider>();
            harvest = engine::GameObject::Create("harvest", player->transform())
                          ->AddComponent<engine::CapsuleCollider>();
            collectProbe = player->AddComponent<EquipProbCollectRange>();
            collectProbe->gainType = GainType::CollectRange;
            collectProbe->capsuleCollider = collect;
            harvestProbe = player->AddComponent<EquipProbHarvestRange>();
            harvestProbe->gainType = GainType::HarvestRange;
            harvestProbe->capsuleCollider = harvest;
        }
        StepFrames(1);
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        TableFixture::TearDown();
    }
    engine::CapsuleCollider* collect = nullptr;
    engine::CapsuleCollider* harvest = nullptr;
    EquipProbCollectRange* collectProbe = nullptr;
    EquipProbHarvestRange* harvestProbe = nullptr;
};

TEST_F(EquipProbTest, WithoutGainsTheVolumesHaveTheirDefaultRadii) {
    // The probe publishes itself through a static Instance, and that must be the one built here.
    EXPECT_EQ(EquipProbCollectRange::Instance.get(), collectProbe);
    EXPECT_FLOAT_EQ(collect->radius(), 0.7f);
    EXPECT_FLOAT_EQ(harvest->radius(), 1.0f);
}

TEST_F(EquipProbTest, AGainRecordFeedsOnlyTheProbeOfItsType) {
    // Ten stored units make one point of effect: 50 gives 5.0 and a radius of 1 + 5 x 0.048 =
    // 1.24.
    Archives::AddArchiveCount(ArchivesType::Gain, "HarvestRange", 50, "null");
    EXPECT_FLOAT_EQ(harvestProbe->addEffect, 5.0f);
    EXPECT_FLOAT_EQ(harvest->radius(), 1.0f + 5.0f * 0.048f);
    EXPECT_FLOAT_EQ(collectProbe->addEffect, 0.0f);
    EXPECT_FLOAT_EQ(collect->radius(), 0.7f);
    // Here 20 units give 2.0, so the radius is 0.7 + 0.06 = 0.76.
    Archives::AddArchiveCount(ArchivesType::Gain, "CollectRange", 20, "null");
    EXPECT_FLOAT_EQ(collect->radius(), 0.7f + 0.03f * 2.0f);
}

TEST_F(EquipProbTest, GiantGrowsTheCollectVolumeByHalfInTheWorldAndSwitchingOffRestoresIt) {
    Archives::AddArchiveCount(ArchivesType::Gain, "CollectRange", 30, "null");
    // 30 units give 3.0, so the normal radius is 0.79. Under Giant the local one is 0.79 x 1.5 / 2
    // = 0.5925, which the doubled character brings to 1.185 in the world.
    const float normal = collect->radius();
    Buff::SetBuffTime(BuffType::Giant);
    // The character doubles in size, so the local radius is 1.5 / 2 of the normal one.
    EXPECT_FLOAT_EQ(collect->radius() * GameSetting::Instance().BuffGaintScale, normal * 1.5f);
    Buff::CancelCooling(BuffType::Giant);
    // Raised by hand so that the probe computes its radius again now that the buff's time is
    // cleared.
    Buff::DoCallback(BuffType::Giant);
    EXPECT_FLOAT_EQ(collect->radius(), normal);
}

}  // namespace
}  // namespace grove
