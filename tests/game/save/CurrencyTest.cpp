/*
 * These tests build the on-screen counters for gold and diamonds and compare their label text with
 * the balance behind it. The gold counter takes changes itself: it adds or spends, updates its
 * text, saves under "Gold" and calls its listeners. The diamond counter instead follows
 * MoneyManager, which holds the balance, and moves its shown number there over several frames.
 * Both kinds offer one instance for each currency type, and the tests follow what becomes of that
 * place and of the listeners when a counter is destroyed.
 */
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/base/PlayerOptions.h"
#include "game/save/CurrencyGold.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/save/LargeNumberController.h"

namespace {

using namespace grove;

class CurrencyTest : public grove::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Open(dataDir);
        engine::Tweens::Install();
    }
    // A counter as the main screen has it: the component with its text, awake once built.
    template <class Counter>
    Counter* MakeCounter(const std::string& name) {
        // The scope lasts until the function returns, so the text is attached before the counter
        // awakes. Without it the counter could awake with tx_Currency still unset.
        engine::World::BuildScope scope;
        auto* go = engine::GameObject::Create(name);
        auto* counter = go->AddComponent<Counter>();
        counter->tx_Currency = go->template AddComponent<engine::Text>();
        return counter;
    }
    std::vector<std::string> calls;
};

TEST_F(CurrencyTest, AddingGoldShowsSavesAndCallsBack) {
    auto* gold = MakeCounter<CurrencyLargeNumber>("Gold");
    EXPECT_EQ(CurrencyLargeNumber::Instance(LargeNumberType::Gold), gold);
    EXPECT_EQ(gold->tx_Currency->text, "0");
    gold->AddCallback(
        [&](LargeNumberType, Scientific s) { calls.push_back(LargeNumberController::ToText(s)); });
    gold->Add(1500);
    EXPECT_EQ(gold->tx_Currency->text, "1.5K");
    EXPECT_EQ(calls, (std::vector<std::string>{"1.5K"}));
    // Read from the store without any separate save call: Add has already written the new amount.
    EXPECT_EQ(LargeNumberController::ToText(LargeNumberController::PlayerPrefsGet("Gold")), "1.5K");
    gold->Add("2500");
    // Amounts can be given as an int or as decimal text: 1500 + 2500 - 1000 leaves 3000, shown as
    // "3K".
    gold->Use(1000);
    EXPECT_EQ(gold->tx_Currency->text, "3K");
    EXPECT_TRUE(gold->CompareTheSize(3000)) << "an equal amount is enough";
    EXPECT_FALSE(gold->CompareTheSize(3001));
}

TEST_F(CurrencyTest, IntAmountsAreAddedAndSpentExactlyAboveTwoToTheTwentyFour) {
    auto* gold = MakeCounter<CurrencyLargeNumber>("Gold");
    // 16777217 is 2 to the 24th plus 1, the first whole number a 32-bit float cannot hold. Two of
    // them must make exactly 33554434, and spending 33554433 must leave 1; an amount passed
    // through a float would lose that last unit.
    gold->Add(16777217);
    gold->Add(16777217);
    EXPECT_EQ(LargeNumberController::CompareTheSize(
                  gold->lis_Scientifics, LargeNumberController::ToScientificCountForTemp("33554434")),
              0);
    gold->Use(33554433);
    EXPECT_EQ(gold->tx_Currency->text, "1");
    EXPECT_TRUE(gold->CompareTheSize(1));
    EXPECT_FALSE(gold->CompareTheSize(2));
}

TEST_F(CurrencyTest, GoldIsLoadedBackByTheNextCounter) {
    MakeCounter<CurrencyLargeNumber>("Gold")->Add(
        LargeNumberController::ToScientificCountForTemp("1234567890"));
    // The reset drops the first counter, so the second one can get its amount only from the
    // reopened store.
    engine::ResetEngineState();
    engine::PlayerPrefs::Open(dataDir);
    auto* again = MakeCounter<CurrencyLargeNumber>("Gold");
    // The digits are cut and not rounded: 1.23456789G would round to 1.235G.
    EXPECT_EQ(again->tx_Currency->text, "1.234G");
}

// An object with a method, so that RemoveCallback can name the same listener again; a lambda gives
// no such handle.
struct Listener {
    int calls = 0;
    void OnGold(LargeNumberType, Scientific) { ++calls; }
};

TEST_F(CurrencyTest, TheSameListenerTwiceRunsTwiceAndOneRemovalLeavesOne) {
    auto* gold = MakeCounter<CurrencyLargeNumber>("Gold");
    Listener l;
    gold->AddCallback(&l, &Listener::OnGold);
    gold->AddCallback(&l, &Listener::OnGold);
    gold->Add(1);
    EXPECT_EQ(l.calls, 2);
    // Removes one of the two equal entries. The next Add therefore raises calls from 2 to 3 and
    // not to 4.
    gold->RemoveCallback(&l, &Listener::OnGold);
    gold->Add(1);
    EXPECT_EQ(l.calls, 3);
}

TEST_F(CurrencyTest, AThrowingGoldListenerIsLoggedAndTheOthersRun) {
    auto* gold = MakeCounter<CurrencyLargeNumber>("Gold");
    // The throwing listener is added first, so "after" can be recorded only if the run goes on
    // past the exception.
    gold->AddCallback([](LargeNumberType, Scientific) { throw std::runtime_error("x"); });
    gold->AddCallback([&](LargeNumberType, Scientific) { calls.push_back("after"); });
    gold->Add(5);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "回调异常key:Gold"));
}

TEST_F(CurrencyTest, TheFirstCounterOfATypeStaysTheInstance) {
    auto* first = MakeCounter<CurrencyLargeNumber>("Gold");
    // A later counter of the same type works beside the first but does not take over its place as
    // the instance.
    MakeCounter<CurrencyLargeNumber>("Gold2");
    EXPECT_EQ(CurrencyLargeNumber::Instance(LargeNumberType::Gold), first);
    engine::World::DestroyImmediate(first->gameObject());
    // The second counter still exists, yet it does not move up. The place stays empty until
    // another counter is built.
    EXPECT_EQ(CurrencyLargeNumber::Instance(LargeNumberType::Gold), nullptr);
    auto* third = MakeCounter<CurrencyLargeNumber>("Gold3");
    EXPECT_EQ(CurrencyLargeNumber::Instance(LargeNumberType::Gold), third)
        << "a destroyed counter gives up its place";
}

TEST_F(CurrencyTest, TheGoldCounterFollowsTheNumberNotationUntilDestroyed) {
    auto* gold = MakeCounter<CurrencyLargeNumber>("Gold");
    gold->Add(12340);
    ASSERT_EQ(gold->tx_Currency->text, "12.34K");
    PlayerOptions::SetNumberNotation(PlayerOptions::Notation::Scientific);
    EXPECT_EQ(gold->tx_Currency->text, "1.23e4") << "shown again without waiting for a change of gold";
    engine::World::DestroyImmediate(gold->gameObject());
    PlayerOptions::SetNumberNotation(PlayerOptions::Notation::Short);  // must not reach the destroyed counter
    auto* next = MakeCounter<CurrencyLargeNumber>("Gold");
    // The new counter shows the same 12340 in the restored short notation.
    EXPECT_EQ(next->tx_Currency->text, "12.34K");
}

TEST_F(CurrencyTest, TheDiamondCounterCountsToTheNewBalanceInAThirdOfASecond) {
    MoneyManager::Instance()->Add(MoneyType::Diamond, 10, "");
    auto* diamonds = MakeCounter<CurrencyGold>("Diamond");
    EXPECT_EQ(CurrencyGold::Instance(MoneyType::Diamond), diamonds);
    // Gives the counter time to settle at 10, so that the next change is counted from there.
    AdvanceSeconds(0.4);
    EXPECT_EQ(diamonds->tx_Currency->text, "10");

    MoneyManager::Instance()->Add(MoneyType::Diamond, 15, "");
    std::vector<int> shown;
    for (int frame = 0; frame < 24; ++frame) {
        StepFrames(1);
        shown.push_back(diamonds->shownCount());
    }
    // Index 5 is the sixth frame, 0.1 s at 60 frames per second, when the number must have left 10
    // without having reached 25.
    EXPECT_GT(shown[5], 10);
    EXPECT_LT(shown[5], 25) << "half way it shows a number in between";
    // The shown number may stand still for a frame but must not fall on its way up.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Index 17 is the eighteenth frame, and 18 frames at 60 per second make 0.3 s.
    EXPECT_EQ(shown[17], 25) << "done after 0.3 s";
    EXPECT_EQ(diamonds->tx_Currency->text, "25");
}

TEST_F(CurrencyTest, ADestroyedDiamondCounterStopsListening) {
    auto* diamonds = MakeCounter<CurrencyGold>("Diamond");
    // The balance belongs to MoneyManager, so this reference can still be used after the counter
    // is gone.
    auto& data = MoneyManager::Instance()->GetMoney(MoneyType::Diamond);
    EXPECT_EQ(data.ED_OnBalanceChanged.size(), 1u);
    engine::World::DestroyImmediate(diamonds->gameObject());
    EXPECT_EQ(data.ED_OnBalanceChanged.size(), 0u);
    EXPECT_EQ(CurrencyGold::Instance(MoneyType::Diamond), nullptr);
    // The balance changes with no counter left, and 30 frames follow. A leftover listener or
    // running animation would touch the destroyed counter here, so the test passes by getting
    // through without a failure.
    data.Add(5, "");
    StepFrames(30);
}

}  // namespace
