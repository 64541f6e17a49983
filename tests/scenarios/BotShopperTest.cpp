// The bot's shopping through the windows: the cheapest material upgrade, then closing the window,
// and a character step.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "game/bot/Bot.h"
#include "game/bot/RunStats.h"
#include "game/config/BranchTemplate.h"
#include "game/config/CharacterGainTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/CharacterGains.h"
#include "game/rules/DataManager.h"
#include "game/rules/GameManager.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/upgrades/UpgradePanel.h"

namespace grove::testing {
namespace {

// Each test arranges levels and gold so that one purchase is the cheapest, then lets the bot find
// it through the windows. Tree numbers count from 0, so the fourteenth tree is index 13.
class BotShopperTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        StartGame();
        Archives::AddArchiveCount(ArchivesType::Guide, 4, "null");
    }
    // The condition is checked before each frame, so one that already holds plays nothing;
    // otherwise play stops after seconds x 60 frames, 3600 for 60 s. The bot acts before the frame
    // is stepped, so its input is handled in that same frame. Each call makes a new bot, which
    // remembers nothing from the last.
    void Play(double seconds, const std::function<bool()>& done) {
        Bot bot;
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            engine::Input::BeginFrame();
            RunStats::Follow();
            bot.Step(engine::Time::state().unscaledTime);
            engine::Clock::Advance(std::chrono::duration<double>(kFrame));
            engine::FrameLoop::Step(kFrame);
        }
    }
    static int LevelOf(size_t tree) {
        return DataManager::GetBranchLevel(GameManager::TreeTemps()[tree]->defaultBranch->branchType);
    }
    // The store adds to a count and does not set it, so the difference is added: from level 1 to
    // level 4 that is 3.
    static void SetMaterialLevel(size_t tree, int level) {
        BranchType type = GameManager::TreeTemps()[tree]->defaultBranch->branchType;
        Archives::AddArchiveCount(ArchivesType::BranchLevel, EnumName(type), level - LevelOf(tree), "null");
    }
};

TEST_F(BotShopperTest, TheBotBuysTheCheapestMaterialUpgradeAndClosesTheWindow) {
    SetLevel(14);
    // Every tree but the fourteenth is at level 4, so its first step is the cheapest buy.
    for (size_t t = 0; t < 13; ++t) SetMaterialLevel(t, 4);
    // No character step competes.
    Archives::AddArchiveCount(ArchivesType::CharacterLevel, static_cast<int>(CharacterGains::Steps().size()),
                              "null");
    // The gold added is the price of one step of the fourteenth tree, so the exact count of one
    // purchase can be checked.
    auto price = std::stoi(GameManager::TreeTemps()[13]->defaultBranch->upgradePriceUnit);
    CurrencyLargeNumber::Instance(LargeNumberType::Gold)->Add(price);
    ASSERT_EQ(LevelOf(13), 1);
    Play(60, [] { return LevelOf(13) == 2; });
    EXPECT_EQ(LevelOf(13), 2);
    EXPECT_EQ(RunStats::Purchases(), 1);
    for (size_t t = 0; t < 13; ++t) EXPECT_EQ(LevelOf(t), 4);
    // It closes the window when nothing is left to buy.
    Play(15, [] { return false; });
    // The condition never holds, so the full 15 s are played, by a new bot that has to close a
    // window it did not open itself.
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<UpgradePanel>(), nullptr);
}

TEST_F(BotShopperTest, TheBotBuysTheNextCharacterStepWhenItIsTheCheapest) {
    SetLevel(5);
    // The first five trees go to level 5, which takes their cheap early steps out of the
    // comparison with the character step.
    SetMaterialLevel(0, 5);
    SetMaterialLevel(1, 5);
    SetMaterialLevel(2, 5);
    SetMaterialLevel(3, 5);
    SetMaterialLevel(4, 5);
    // Read before playing, because the next step is a different one once this one is bought.
    auto price = std::stoi(CharacterGains::Next()->Price);
    CurrencyLargeNumber::Instance(LargeNumberType::Gold)->Add(price);
    Play(60, [] { return CharacterGains::Bought() == 1; });
    EXPECT_EQ(CharacterGains::Bought(), 1);
}

}  // namespace
}  // namespace grove::testing
