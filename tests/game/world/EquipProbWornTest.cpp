/*
 * Checks what worn items add to a character's probes. Wearing or removing an item through the
 * equip manager updates addEffect and addChance, which then shape the capsule radii or the shares
 * returned by RandomProb. An item contributes a gain that grows with level and quality, plus
 * rarity effects that its quality unlocks. The range probes also take in gain records, so both
 * sources must add up without one replacing the other.
 */
#include <gtest/gtest.h>

#include "../rules/EquipFixture.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/save/Archives.h"
#include "game/world/EquipProb.h"

namespace grove {
namespace {

// The character's probes as the game sets them up, over the fixture's items.
class EquipProbWornTest : public testing::EquipFixture {
  protected:
    // Leaves the probes unstarted, so that a test can put items on before or after Start.
    void SetUp() override {
        EquipFixture::SetUp();
        engine::World::BuildScope scope;
        engine::GameObject* player = engine::GameObject::Create("player");
        collect = engine::GameObject::Create("collect", player->transform())
                      ->AddComponent<engine::CapsuleCollider>();
        harvest = engine::GameObject::Create("harvest", player->transform())
                      ->AddComponent<engine::CapsuleCollider>();
        collectProbe = player->AddComponent<EquipProbCollectRange>();
        // The two types select separate sources: gainType the gain records and item gains,
        // rarityEffectType the effects unlocked by quality. The four chance probes below are given
        // only the second.
        collectProbe->gainType = GainType::CollectRange;
        collectProbe->rarityEffectType = RarityEffectType::CollectRange;
        collectProbe->capsuleCollider = collect;
        harvestProbe = player->AddComponent<EquipProbHarvestRange>();
        harvestProbe->gainType = GainType::HarvestRange;
        harvestProbe->rarityEffectType = RarityEffectType::HarvestRange;
        harvestProbe->capsuleCollider = harvest;
        drawProbe = player->AddComponent<EquipProbDrawDropChance>();
        drawProbe->rarityEffectType = RarityEffectType::DrawDropChance;
        extraProbe = player->AddComponent<EquipProbGettingExtraMaterial>();
        extraProbe->rarityEffectType = RarityEffectType::GettingExtraMaterial;
        goldProbe = player->AddComponent<EquipProbOrdersGiveGold>();
        goldProbe->rarityEffectType = RarityEffectType::OrdersGiveGold;
        reduceProbe = player->AddComponent<EquipProbReducesOrderRequirements>();
        reduceProbe->rarityEffectType = RarityEffectType::ReducesOrderRequirements;
    }
    void Start() { StepFrames(1); }
    void Wear(const EquipManager::Item& d) { Equip().UseEquipItem(d); }

    engine::CapsuleCollider* collect = nullptr;
    engine::CapsuleCollider* harvest = nullptr;
    EquipProbCollectRange* collectProbe = nullptr;
    EquipProbHarvestRange* harvestProbe = nullptr;
    EquipProbDrawDropChance* drawProbe = nullptr;
    EquipProbGettingExtraMaterial* extraProbe = nullptr;
    EquipProbOrdersGiveGold* goldProbe = nullptr;
    EquipProbReducesOrderRequirements* reduceProbe = nullptr;
};

TEST_F(EquipProbWornTest, AWornHarvestItemGrowsOnlyTheHarvestVolume) {
    Start();
    // Put on after the start, so the probe has to react to the change. The radius becomes 1 +
    // 0.048 = 1.048.
    Wear(Add("Weapon_0", 5));
    // 0.1 x level 5 x coefficient 2 of quality 0.
    EXPECT_FLOAT_EQ(harvestProbe->addEffect, 1.0f);
    EXPECT_FLOAT_EQ(harvest->radius(), 1.0f + 1.0f * 0.048f);
    EXPECT_FLOAT_EQ(collectProbe->addEffect, 0.0f);
    EXPECT_FLOAT_EQ(collect->radius(), 0.7f);
    // Removal goes by slot, not by item, and must take the whole gain back.
    Equip().CancelUseEquipItem(EquipType::Weapon);
    EXPECT_FLOAT_EQ(harvest->radius(), 1.0f) << "taking it off restores the radius";
}

TEST_F(EquipProbWornTest, GainRecordsAndWornItemsAddUp) {
    // Hat and record are both in place before Start, so the probe must read the existing state
    // when it starts and not wait for a change. The result is 0.7 + 0.03 x 7 = 0.91.
    Wear(Add("Hat_0", 10));
    Archives::AddArchiveCount(ArchivesType::Gain, "CollectRange", 30, "null");
    Start();
    // 3 from the record, 0.2 x 10 x 2 from the hat.
    EXPECT_FLOAT_EQ(collectProbe->addEffect, 7.0f);
    EXPECT_FLOAT_EQ(collect->radius(), 0.7f + 0.03f * 7.0f);
}

TEST_F(EquipProbWornTest, QualitySwitchesOnTheFirstRarityEffectsOnly) {
    // Expected sums for each quality. Quality n unlocks the first n effects, so quality 3 adds
    // both CollectRange entries: chance 10 + 20 = 30 and effect 2 + 6 = 8.
    struct Case {
        int quality;
        float collectChance, collectEffect, goldShare;
    };
    // Hat effects in order: CollectRange 10/2, OrdersGiveGold 5, CollectRange 20/6.
    const Case cases[] = {{0, 0, 0, 0}, {1, 10, 2, 0}, {2, 10, 2, 0.05f}, {3, 30, 8, 0.05f}};
    Start();
    for (const Case& c : cases) {
        auto hat = Add("Hat_0", 1, c.quality);
        // Replaces the hat of the previous round in the same slot; were that one still counted,
        // the sums would pile up.
        Wear(hat);
        // The quality coefficient is quality + 2, so this level 1 hat gives 0.4 at quality 0 and
        // 1.0 at quality 3.
        float gain = 0.2f * 1 * static_cast<float>(c.quality + 2);
        EXPECT_FLOAT_EQ(collectProbe->addChance, c.collectChance) << "quality " << c.quality;
        EXPECT_FLOAT_EQ(collectProbe->addEffect, gain + c.collectEffect) << "quality " << c.quality;
        // RandomProb returns a share, so a table value of 5 reads as 0.05, while addChance keeps
        // the plain percentage.
        EXPECT_FLOAT_EQ(goldProbe->RandomProb(), c.goldShare) << "quality " << c.quality;
        EXPECT_FLOAT_EQ(harvestProbe->addChance, 0.0f) << "an effect of another type adds nothing";
        // The chance scales the added part, not the base radius. Quality 3: effect 1 + 8 = 9, so
        // 0.7 + 0.03 x 9 x 1.3 = 1.051.
        EXPECT_FLOAT_EQ(collect->radius(),
                        0.7f + 0.03f * (gain + c.collectEffect) * (c.collectChance / 100.0f + 1.0f));
    }
}

TEST_F(EquipProbWornTest, ChanceProbesFollowTheWornEffects) {
    Start();
    EXPECT_FLOAT_EQ(drawProbe->addChance, 0.0f);
    EXPECT_FLOAT_EQ(reduceProbe->RandomProb(), 0.0f);
    int changes = 0;
    // Added after the start, so only changes caused by the items below are counted.
    reduceProbe->ED_OnValueChange.Add([&] { ++changes; });
    Wear(Add("Shoe_0", 1, 2));
    EXPECT_FLOAT_EQ(drawProbe->addChance, 25.0f);
    EXPECT_FLOAT_EQ(reduceProbe->RandomProb(), 0.04f);
    // At least one, since a single change of clothes may raise the event more than once.
    EXPECT_GE(changes, 1) << "the order cards hear of the new reduction";
    // A weapon takes another slot than the shoe, so the shoe's 25 must survive it.
    Wear(Add("Weapon_0", 1, 2));
    EXPECT_FLOAT_EQ(extraProbe->addChance, 3.0f);
    EXPECT_FLOAT_EQ(drawProbe->addChance, 25.0f) << "kinds add up slot by slot";
}

}  // namespace
}  // namespace grove
