/*
 * Checks that a currency balance is loaded from the stored preferences, that each change is
 * written through at once, and that listeners hear the new balance. The tests hold the reference
 * returned by GetMoney and watch it while changes go through either the manager or the data object
 * itself.
 */
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsDatabase.h"
#include "game/save/MoneyManager.h"

namespace {

using grove::MoneyManager;
using grove::MoneyType;

class MoneyManagerTest : public grove::testing::EngineFixture {
  protected:
    // The base setup runs first because the store is opened in the fixture's dataDir.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Open(dataDir);
    }
};

TEST_F(MoneyManagerTest, TheBalanceIsReadOnFirstRequestAndEveryChangeIsOnDiskAtOnce) {
    // Stored before GetMoney is called, since the balance is read at that first request.
    engine::PlayerPrefs::SetInt("Currency_Diamond", 10);
    auto& data = MoneyManager::Instance()->GetMoney(MoneyType::Diamond);
    EXPECT_EQ(data.i_Count, 10);
    // A second request gives the same object, so references and listeners stay attached to the
    // live balance.
    EXPECT_EQ(&MoneyManager::Instance()->GetMoney(MoneyType::Diamond), &data);
    MoneyManager::Instance()->Add(MoneyType::Diamond, 15, "");
    EXPECT_EQ(data.i_Count, 25);
    // Another connection, as after a crash of this process, already sees it.
    auto other = engine::PrefsDatabase::OpenFile(dataDir / "prefs.sqlite", {.backups = 0});
    EXPECT_EQ(other->Get("Currency_Diamond")->i, 25);
    MoneyManager::Instance()->Use(MoneyType::Diamond, 5, "LevelUp");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Currency_Diamond"), 20);
}

TEST_F(MoneyManagerTest, ListenersGetTheNewBalanceAndAThrowingOneIsIsolated) {
    auto& data = MoneyManager::Instance()->GetMoney(MoneyType::Diamond);
    std::vector<int> seen;
    data.ED_OnBalanceChanged.Add([](int) { throw std::runtime_error("x"); });
    // Added after the throwing listener, so it is reached only if the exception is caught for each
    // listener separately.
    data.ED_OnBalanceChanged.Add([&](int n) { seen.push_back(n); });
    data.Add(3, "");
    data.Use(1, "");
    EXPECT_EQ(seen, (std::vector<int>{3, 2}));
    // One message for each of the two changes, which also shows that the throwing listener stays
    // registered.
    EXPECT_EQ(log.Count("回调异常key:Currency_Diamond"), 2);
}

TEST_F(MoneyManagerTest, UseDoesNotCheckTheBalanceButNothingWrapsAround) {
    auto& data = MoneyManager::Instance()->GetMoney(MoneyType::Diamond);
    data.Use(4, "");
    // Spending 4 from an empty balance gives -4, so a caller must check affordability before
    // calling Use.
    EXPECT_EQ(data.i_Count, -4);
    data.i_Count = 2147483640;
    data.Add(100, "");
    // The true sum is 93 above the int limit, and the balance stops at that limit.
    EXPECT_EQ(data.i_Count, 2147483647);
}

}  // namespace
