/*
 * Gives equipment tests a small linked set of tables and an open, persistent save. SetUp fills the
 * tables after the base fixture is ready, and TearDown closes the store before the base cleans up.
 * Tests then work on the shared EquipManager through Equip and Add, and call Reload to check that
 * a state was saved and not merely held in memory.
 */
#pragma once
#include "../config/TableFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/config/EquipTemplate.h"
#include "game/rules/EquipManager.h"

namespace grove::testing {

// A few items of three kinds with their gains, blueprints and rarity effects, five qualities
// (coefficients 2 to 6) and an open save in the test's data folder.
//   Hat_0, Hat_1: collect gain; effects CollectRange 10/2, OrdersGiveGold 5, CollectRange 20/6.
//   Weapon_0: harvest gain; effects HarvestRange 10/2, GettingExtraMaterial 3.
//   Shoe_0: speed gain; effects DrawDropChance 25, ReducesOrderRequirements 4.
class EquipFixture : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        // The store is opened in the test's own folder before an item is added, because adding one
        // writes to it.
        engine::PlayerPrefs::Open(dataDir);
        engine::Tweens::Install();
        // The list length fixes the valid qualities: five entries mean 0 to 4.
        SetAsset("GameSetting", R"({"lis_QualityCoefficient": [2, 3, 4, 5, 6]})");
        SetTable("GainTemplate", {{"CollectRange", "CollectRange", "", "", "gain_collect"},
                                  {"HarvestRange", "HarvestRange", "", "", "gain_harvest"},
                                  {"Speed", "Speed", "", "", "gain_speed"}});
        SetTable("DrawTemplate", {{"Draw_Hat", "Hat", "drawing_Hat", "type_Hat"},
                                  {"Draw_Weapon", "Weapon", "drawing_Weapon", "type_Weapon"},
                                  {"Draw_Shoe", "Shoe", "drawing_Shoe", "type_Shoe"}});
        SetTable("RarityEffectTemplate", {{"RE_Collect_1", "CollectRange", "", "10", "2"},
                                          {"RE_Collect_3", "CollectRange", "", "20", "6"},
                                          {"RE_Gold_1", "OrdersGiveGold", "", "5", "0"},
                                          {"RE_Harvest_1", "HarvestRange", "", "10", "2"},
                                          {"RE_Extra_1", "GettingExtraMaterial", "", "3", "0"},
                                          {"RE_Draw_1", "DrawDropChance", "", "25", "0"},
                                          {"RE_Reduce_1", "ReducesOrderRequirements", "", "4", "0"}});
        // Columns point to other tables by key: CollectRange to a gain row, Draw_Hat to a drawing
        // row, and the last column to several effects joined by |||. Hat_0 and Hat_1 differ in key
        // and equip_ name alone, so a merge test can tell whose template survived.
        SetTable("EquipTemplate", {{"Hat_0", "", "", "CollectRange", "Draw_Hat", "Hat", "equip_Hat_0",
                                    "type_Hat", "RE_Collect_1|||RE_Gold_1|||RE_Collect_3"},
                                   {"Hat_1", "", "", "CollectRange", "Draw_Hat", "Hat", "equip_Hat_1",
                                    "type_Hat", "RE_Collect_1|||RE_Gold_1|||RE_Collect_3"},
                                   {"Weapon_0", "", "", "HarvestRange", "Draw_Weapon", "Weapon",
                                    "equip_Weapon_0", "type_Weapon", "RE_Harvest_1|||RE_Extra_1"},
                                   {"Shoe_0", "", "", "Speed", "Draw_Shoe", "Shoe", "equip_Shoe_0",
                                    "type_Shoe", "RE_Draw_1|||RE_Reduce_1"}});
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        TableFixture::TearDown();
    }

    static EquipManager& Equip() { return *EquipManager::Instance(); }
    // The result is empty when AddEquip refuses the item, so tests of refusals can check it
    // directly.
    static EquipManager::Item Add(const char* key, int level = 1, int quality = 0) {
        return Equip().AddEquip(EquipTemplate::Tem(std::string(key)), level, quality, 1);
    }
    // What a restart reads back from the store.
    static void Reload() { Equip().Load(); }
};

}  // namespace grove::testing
