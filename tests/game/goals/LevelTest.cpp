/*
 * Covers experience, level-ups, their rewards and the map growth that follows. LevelPanel::AddExp
 * is the static entry point: it adds to the saved experience, and on reaching the level's need it
 * raises the level, resets the experience and pays the gold. A live badge must mirror those saved
 * values. LevelUpPanel::PayReward is also called directly with a table row, to check gold and
 * items apart from the levelling. The expected numbers come from the fixture's level table unless
 * a test replaces it.
 */
#include <gtest/gtest.h>

#include "GoalsFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/config/TaskTypes.h"
#include "game/goals/LevelPanel.h"
#include "game/goals/LevelUpPanel.h"
#include "game/rules/EquipManager.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/TaskProgress.h"
#include "game/save/Archives.h"
#include "game/save/LargeNumberController.h"
#include "game/ui/SliderProgressBars.h"
#include "game/world/MapManager.h"

namespace {

using grove::Archives;
using grove::ArchivesType;
using grove::LevelPanel;

// Replaces the map's growth with a counter, so a test can see how often and when growth was
// requested.
class CountingMap : public grove::MapManager {
  public:
    ENGINE_CLONEABLE(CountingMap)
    void MapLevelUp() override { ++grown; }
    int grown = 0;
};

class LevelTest : public grove::testing::GoalsFixture {
  protected:
    std::string Gold() const {
        return grove::LargeNumberController::ToText(grove::LargeNumberController::PlayerPrefsGet("Gold"));
    }
};

// Level 1 needs 3 experience and carries 200 gold. Two points leave the level at 1 with 2 stored;
// the third moves it to 2, sets experience to 0 and pays the 200, with no window created.
TEST_F(LevelTest, TheThirdOrderOfLevelOneLevelsUpAndPaysTheLevelsGold) {
    LevelPanel::AddExp(1);
    LevelPanel::AddExp(1);
    EXPECT_EQ(grove::PlayerLevelManager::GetPlayerLevel(), 1);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PlayerExp, 0), 2);
    LevelPanel::AddExp(1);
    EXPECT_EQ(grove::PlayerLevelManager::GetPlayerLevel(), 2);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PlayerExp, 0), 0) << "experience starts over";
    EXPECT_EQ(Gold(), grove::LargeNumberController::ToText(200)) << "level 1's gold, paid at once";
    EXPECT_EQ(grove::TaskProgress::ReportedProgress(grove::TaskDailiesType::LevelUp), 1);
}

TEST_F(LevelTest, NothingLevelsPastTheLastRow) {
    // Writing the level straight into the save skips the gold and task progress of real level-ups,
    // so the zero checks below measure the AddExp calls alone.
    engine::PlayerPrefs::SetInt(Archives::Key(ArchivesType::PlayerLevel), 3);  // the last row
    // Twelve points are more than twice the last row's need of 5, yet the stored value must stay
    // at 5 and not wrap to 0 as it does after a level-up.
    for (int i = 0; i < 12; ++i) LevelPanel::AddExp(1);
    EXPECT_EQ(grove::PlayerLevelManager::GetPlayerLevel(), 3);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PlayerExp, 0), 5) << "experience stops at the need";
    EXPECT_EQ(grove::TaskProgress::ReportedProgress(grove::TaskDailiesType::LevelUp), 0);
    EXPECT_EQ(Gold(), "0");
    EXPECT_FALSE(LevelPanel::AddLevel());
}

TEST_F(LevelTest, TheBadgeFollowsExperienceAndShowsTheTopLevelFull) {
    LevelPanel* badge = nullptr;
    grove::SliderProgressBars* bar = nullptr;
    {
        // Bar, texts and badge are linked inside one scope, so the badge's references are set
        // before it closes.
        engine::World::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("LevelPanel");
        bar = go->AddComponent<grove::SliderProgressBars>();
        bar->tx_Progress =
            engine::GameObject::Create("tx_Progress", go->transform())->AddComponent<engine::Text>();
        bar->unit = "{0}/{1}";
        badge = go->AddComponent<LevelPanel>();
        badge->progressBars = bar;
        badge->tx_level =
            engine::GameObject::Create("tx_level", go->transform())->AddComponent<engine::Text>();
    }
    // AddExp is static and receives no badge, yet the live badge's bar must move to 2 of 3.
    LevelPanel::AddExp(2);
    EXPECT_FLOAT_EQ(bar->Value(), 2);
    EXPECT_FLOAT_EQ(bar->MaxValue, 3);
    LevelPanel::AddExp(1);
    EXPECT_EQ(badge->tx_level->text, "2");
    EXPECT_FLOAT_EQ(bar->Value(), 0) << "0 of the next level";
    EXPECT_FLOAT_EQ(bar->MaxValue, 5);
    // Level 2 needs 5, so five single points lead to level 3, the last row. There the bar must be
    // full instead of starting again at 0.
    for (int i = 0; i < 5; ++i) LevelPanel::AddExp(1);
    EXPECT_EQ(badge->tx_level->text, "3");
    EXPECT_FLOAT_EQ(bar->Value(), bar->MaxValue) << "the top level shows full";
    LevelPanel::AddExp(1);
    EXPECT_FLOAT_EQ(bar->Value(), bar->MaxValue);
}

TEST_F(LevelTest, ALevelWithoutItemsPaysOnlyGold) {
    auto row = grove::PlayerLevelManager::GetPlayerLevelData();
    ASSERT_TRUE(row);
    // The empty key list is a precondition here: with no items to pay, PayReward must not log
    // anything about equipment either.
    ASSERT_TRUE(row->equipKey.empty());
    grove::LevelUpPanel::PayReward(*row);
    EXPECT_EQ(Gold(), grove::LargeNumberController::ToText(200));
    EXPECT_FALSE(log.Contains("equipment"));
}

TEST_F(LevelTest, ALevelWithItemsPaysThemIntoTheInventory) {
    SetTable("EquipTemplate", {{"Hat_0", "", "", "", "", "Hat", "equip_Hat_0", "type_Hat", ""},
                               {"Shoe_0", "", "", "", "", "Shoe", "equip_Shoe_0", "type_Shoe", ""}});
    // This replaces the fixture's level table. Level 1 now lists three keys joined by |||, and
    // Crown_9 has no row in the equipment table above, so two items result, in the order listed.
    SetTable("PlayerLevelTemplate",
             {{"1", "1", "6", "3", "1.6", "200", "", "Hat_0|||Shoe_0|||Crown_9", "0", "1", "0", "0"},
              {"2", "2", "7", "5", "1.8", "270", "", "", "0", "1", "0", "0"}});
    auto row = grove::PlayerLevelManager::GetPlayerLevelData();
    ASSERT_TRUE(row);
    auto items = grove::LevelUpPanel::PayReward(*row);
    ASSERT_EQ(items.size(), 2u) << "a key without a row is left out";
    EXPECT_EQ(items[0]->key, "Hat_0");
    EXPECT_EQ(items[1]->key, "Shoe_0");
    // The inventory is checked apart from the returned list: a size of 2 shows that each item was
    // added once and nothing was added for Crown_9.
    const auto& owned = grove::EquipManager::Instance()->GetEquipAll();
    ASSERT_EQ(owned.size(), 2u);
    for (const auto& d : owned) {
        EXPECT_EQ(d->level, 1);
        EXPECT_EQ(d->quality, 0);
    }
    EXPECT_EQ(Gold(), grove::LargeNumberController::ToText(200));
}

TEST_F(LevelTest, ClosingTheWindowAtOnceStillGrowsTheMapAfterAFewTenths) {
    // A map that is never laid out: only its growth after a level-up is counted.
    auto* map = engine::GameObject::Create("Map")->AddComponent<CountingMap>();

    engine::GameObject* window = engine::GameObject::Create("LevelUpPanel");
    auto* panel = window->AddComponent<grove::LevelUpPanel>();
    panel->OnClickClose();
    panel->OnClickClose();  // a second tap does nothing more
    // Growth must wait beyond the first frame but come within the next 0.35 seconds. The extra
    // second afterwards would expose a second growth queued by the second tap.
    StepFrames(1);
    EXPECT_EQ(map->grown, 0);
    AdvanceSeconds(0.35);
    EXPECT_EQ(map->grown, 1);
    AdvanceSeconds(1);
    EXPECT_EQ(map->grown, 1);
}

}  // namespace
