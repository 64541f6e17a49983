/*
 * Lets the bot play the running game for a stretch of game time and then checks what it achieved.
 * Each test prepares a level, money or items, calls Play, and reads the outcome from RunStats and
 * from the managers that hold the game's state. Lower bounds are used where the bot may do more
 * than needed, exact numbers where the setup allows just one result. Several tests also check that
 * the windows the bot used are closed again, since one left open would get in the way of further
 * play.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "game/boosts/BtnBuffPanel.h"
#include "game/bot/Bot.h"
#include "game/bot/RunStats.h"
#include "game/config/CurrencyTypes.h"
#include "game/config/EquipTemplate.h"
#include "game/equip/EquipPanel.h"
#include "game/goals/BtnSignInPanel.h"
#include "game/goals/LevelUpPanel.h"
#include "game/goals/SignInPanel.h"
#include "game/goals/TaskPanel.h"
#include "game/rules/EquipManager.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/TaskProgress.h"
#include "game/rules/TaskRules.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/save/LargeNumberController.h"
#include "game/save/MoneyManager.h"
#include "game/world/Buff.h"

namespace {

// The bot plays the real game through the pointer, as --autoplay runs it.
class BotTest : public grove::testing::WorldFixture {
  protected:
    // Keeps the number of taps of the latest call alone; a second Play in the same test overwrites
    // it.
    void Play(double seconds) { taps = PlayWithBot(seconds); }
    int taps = 0;
};

TEST_F(BotTest, TwoMinutesOfPlayHarvestHandInAndLevelUp) {
    StartGame();
    Play(120);
    EXPECT_GE(grove::RunStats::Harvested(), 20) << "it walks into trees";
    int orders = grove::TaskProgress::ReportedProgress(grove::TaskDailiesType::CompleteOrders);
    EXPECT_GE(orders, 3) << "it hands in complete orders";
    // A hand-in takes a tap, so fewer taps than orders would mean that orders were completed
    // without the pointer.
    EXPECT_GE(taps, orders);
    EXPECT_GE(grove::PlayerLevelManager::GetPlayerLevel(), 2) << "three orders complete level 1";
    EXPECT_NE(grove::LargeNumberController::ToText(grove::LargeNumberController::PlayerPrefsGet("Gold")),
              "0");
    // The level-up window was closed again, and the board is full.
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<grove::LevelUpPanel>(), nullptr);
    // A normal session, a level-up included, logs no error.
    for (const engine::LogEntry& e : log.entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

TEST_F(BotTest, ItSwitchesOnFreeBuffsAndPaysDiamondsForACoolingOne) {
    StartGame();
    // At this level the three buffs checked below can be switched on.
    SetLevel(4);
    Play(12);
    for (auto type : {grove::BuffType::DoubleSeeds, grove::BuffType::RapidBushes, grove::BuffType::Giant})
        EXPECT_TRUE(grove::Buff::IsActive(type)) << grove::EnumName(type);
    auto* buffs = engine::SceneManager::FindObjectOfType<grove::BtnBuffPanel>();
    ASSERT_NE(buffs, nullptr);
    EXPECT_FALSE(buffs->go_Panel->activeSelf())
        << "the list is folded again, so walking presses reach the map";
    EXPECT_GE(grove::RunStats::Harvested(), 1) << "and it goes on playing";

    // Past the active times the buffs cool down; with diamonds for one, it buys one.
    engine::Clock::Advance(std::chrono::duration<double>(200));
    grove::MoneyManager::Instance()->Add(grove::MoneyType::Diamond, 10, "test");
    Play(6);
    // Which of the three the bot pays for is left open; the sum states that it is one and no more.
    int active = 0;
    for (auto type : {grove::BuffType::DoubleSeeds, grove::BuffType::RapidBushes, grove::BuffType::Giant})
        active += grove::Buff::IsActive(type) ? 1 : 0;
    EXPECT_EQ(active, 1);
    // The drop in diamonds shows that the active buff was paid for and did not simply become free
    // again.
    EXPECT_LT(grove::MoneyManager::Instance()->GetMoney(grove::MoneyType::Diamond).i_Count, 10);
}

TEST_F(BotTest, ItWearsTheBestOfEachKindMergesAndUpgradesThroughTheWindows) {
    StartGame();
    SetLevel(grove::EquipManager::UnlockLevel());
    grove::EquipManager& equip = *grove::EquipManager::Instance();
    auto hat = grove::EquipTemplate::Tem(std::string("Hat_0"));
    // Three hats of the same quality can merge into one of the next quality, which keeps the
    // highest level, here 4. The best one is added in the middle, so taking the first or the last
    // would fail.
    for (int level : {2, 4, 3}) equip.AddEquip(hat, level, 0, 1);
    equip.AddEquip(grove::EquipTemplate::Tem(std::string("Shoe_0")), 1, 0, 1);
    // Two blueprints and the gold below are what the shoe needs to go from level 1 to level 2.
    grove::EquipManager::AddDrawing(grove::EquipType::Shoe, 2);
    if (auto* gold = grove::CurrencyLargeNumber::Instance(grove::LargeNumberType::Gold)) gold->Add(500);
    Play(40);
    // Filled by each GetUseingEquipItem call in turn. The calls are asserted because the lines
    // after them read through it.
    grove::EquipManager::Item worn;
    ASSERT_TRUE(equip.GetUseingEquipItem(grove::EquipType::Hat, worn));
    EXPECT_EQ(worn->quality, 1) << "three hats became one";
    EXPECT_EQ(worn->level, 4);
    ASSERT_TRUE(equip.GetUseingEquipItem(grove::EquipType::Shoe, worn));
    EXPECT_EQ(worn->level, 2) << "the blueprints went into the worn shoe";
    ASSERT_TRUE(equip.GetUseingEquipItem(grove::EquipType::Weapon, worn));
    EXPECT_EQ(worn->quality, 1) << "the three starting weapons merged";
    EXPECT_EQ(grove::RunStats::Worn(), 3);
    // Nothing is left over: three hats became one, three weapons became one, and the shoe makes
    // three items, all of them worn.
    EXPECT_EQ(grove::RunStats::Equipment(), 3);
    engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetComponentInChildren<grove::EquipPanel>(), nullptr) << "it closed the windows again";
}

TEST_F(BotTest, ItClaimsTheSignInDayTheTasksAndTheirChestsAndClosesTheWindows) {
    // The level is set before the game starts, unlike in the other tests, so sign-in and tasks
    // find it from the first frame.
    SetLevel(17);
    StartGame();
    Play(40);
    EXPECT_EQ(grove::RunStats::SignInDays(), 1) << "day 1 of the calendar";
    EXPECT_GE(grove::RunStats::TasksClaimed(), 3) << "the day's first start, its chest and a reached series";
    // The upgrades the bot buys meanwhile count toward the day's tasks too, so a second chest may open.
    EXPECT_GE(grove::TaskRules::BoxesClaimed(grove::TaskPageType::TaskDailies), 1);
    // Claims are counted with lower bounds, so this check is what shows that no daily reward is
    // still waiting.
    EXPECT_FALSE(grove::TaskRules::TipsTaskDailies(grove::TaskPageType::TaskDailies))
        << "nothing left behind";
    EXPECT_EQ(grove::TaskPanel::Instance.get(), nullptr);
    EXPECT_EQ(grove::BtnSignInPanel::Instance->equipPanel.get(), nullptr);
}

}  // namespace
