/*
 * Plays the order cards from a saved or fresh list through filling, tapping, paying and
 * replacement, including restarts in the middle. A test writes its orders and any replaced
 * resources first, then starts the game, adds materials, steps a frame and reads the cards.
 * Payment, spent materials and the new saved list are checked at the tap, whereas the card in the
 * first layout stays until its vehicle has left. That gap is why many tests compare the cards, the
 * save and the balances separately.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtilsStore.h"
#include "game/config/BranchTemplate.h"
#include "game/config/SKUtilsText.h"
#include "game/goals/TaskController.h"
#include "game/goals/TaskItem.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/TaskProgress.h"
#include "game/save/LargeNumberController.h"
#include "game/ui/GuidePanel.h"
#include "game/ui/effects/ParticleFly.h"
#include "game/world/EquipProb.h"
#include "game/world/PlayerUpwardProp.h"

namespace {

using grove::Archives;
using grove::ArchivesType;
using grove::BranchType;
using grove::PropCountData;
using grove::TaskController;
using grove::TaskData;
using grove::TaskItem;

// The order strip of the running game, played through the finger.
class OrdersTest : public grove::testing::WorldFixture {
  protected:
    TaskController* Board() const { return engine::SceneManager::FindObjectOfType<TaskController>(); }
    // Lists the cards that still exist, in board order, skipping references whose card is
    // destroyed. The raw pointers hold just as long as their cards, so tests call this again after
    // time passes or the game restarts.
    std::vector<TaskItem*> Cards() const {
        std::vector<TaskItem*> cards;
        if (TaskController* board = Board())
            for (auto& ref : board->lis_TaskItems)
                if (TaskItem* card = ref.get()) cards.push_back(card);
        return cards;
    }
    // Starts the game and lets the cards settle into their slots.
    void Play() {
        // Orders meant for the board must be saved before this. It expects the first layout's
        // three slots; the four-slot test starts the game itself for that reason.
        StartGame();
        AdvanceSeconds(1.0);
        ASSERT_NE(Board(), nullptr);
        ASSERT_EQ(Cards().size(), 3u);
    }
    // Aims at the card's current position, so the card must have settled in its slot. The press
    // goes through the screen, and whatever lies on top there receives it.
    void Tap(TaskItem* card) {
        glm::vec2 at = engine::CanvasRenderer::ToScreen(card->transform()->position());
        Press(at);
        Release();
    }
    static void Carry(BranchType type, int count) {
        grove::PlayerUpwardProp::Instance->AddToUpward(type, count);
    }
    static int Carried(BranchType type) { return grove::PlayerUpwardProp::GetBranchTypeCount(type); }
    static BranchType Material(const std::string& key) { return grove::BranchTemplate::Tem(key)->branchType; }
    // Gives exactly what the card asks for.
    static void Fill(const TaskItem& card) {
        // Needs are taken per material with the current reduction, and just the shortfall is
        // added: with 4 carried and 6 needed it adds 2. With 9 carried the difference is negative,
        // and max turns it into 0 so that nothing is taken away.
        for (const auto& [type, need] :
             TaskItem::NeedPerMaterial(card.lis_TaskUIDatas, TaskItem::Reduction()))
            Carry(type, std::max(0, need - Carried(type)));
    }
    // Balances are compared as display text, so expected amounts have to pass through ToText as
    // well. A fresh save reads "0".
    static std::string Gold() {
        return grove::LargeNumberController::ToText(grove::LargeNumberController::PlayerPrefsGet("Gold"));
    }
    // Reads the stored list, which can already differ from the cards on screen while a handed-in
    // card drives off.
    static std::vector<TaskData> Saved() {
        return grove::SKUtils::JsonLoadList<TaskData>(TaskController::key_TaskData);
    }
    // Each row is a count and a material key, as in {5, "branch0"}. The finished product is the
    // same for all orders built here, so Same can tell two of them apart just by their rows.
    static TaskData Order(std::vector<PropCountData> rows) {
        TaskData data;
        data.tempKey = "Finished_bike";
        data.lis_PropCountData = std::move(rows);
        return data;
    }
    static void SaveOrders(const std::vector<TaskData>& orders) {
        grove::SKUtils::JsonSave(TaskController::key_TaskData, orders);
    }
    // Compares the JSON forms, so two orders are equal when they would be saved alike.
    static bool Same(const TaskData& a, const TaskData& b) { return nlohmann::json(a) == nlohmann::json(b); }
};

TEST_F(OrdersTest, AHandInPaysAtTheTapAndTheCardDrivesOffAndIsReplaced) {
    Play();
    TaskItem* card = Cards()[0];
    Fill(*card);
    StepFrames(1);
    ASSERT_TRUE(card->b_Common);
    // The award, the order and the needs are copied before the tap, because the card is destroyed
    // before the last checks.
    int64_t award = card->i_Award;
    TaskData handed = card->taskData;
    auto need = TaskItem::NeedPerMaterial(card->lis_TaskUIDatas, 0);

    Tap(card);
    EXPECT_TRUE(card->b_CommonGet);
    EXPECT_EQ(Gold(), grove::LargeNumberController::ToText(static_cast<int>(award))) << "gold at the tap";
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PlayerExp, 0), 1);
    for (const auto& [type, count] : need) EXPECT_EQ(Carried(type), 0) << "spent";
    EXPECT_EQ(grove::TaskProgress::ReportedProgress(grove::TaskDailiesType::CompleteOrders), 1);
    auto saved = Saved();
    ASSERT_EQ(saved.size(), 3u) << "the saved list is refilled at the tap";
    // The first saved entry is no longer the order just paid, so a restart from here can't offer
    // it again.
    EXPECT_FALSE(Same(saved[0], handed));

    // The card still shows the drive-off, then goes; the board is full again.
    EXPECT_EQ(Cards().size(), 3u);
    AdvanceSeconds(2.0);
    std::vector<TaskItem*> cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    for (TaskItem* c : cards) EXPECT_FALSE(c->b_CommonGet);
    // Cards and saved entries must agree index by index, since the saved order decides the slots
    // after a restart.
    for (size_t i = 0; i < cards.size(); ++i) EXPECT_TRUE(Same(cards[i]->taskData, Saved()[i])) << i;
    AdvanceSeconds(1.0);
    EXPECT_EQ(Gold(), grove::LargeNumberController::ToText(static_cast<int>(award))) << "nothing paid twice";
}

TEST_F(OrdersTest, TapsOnIncompleteOrHandingInCardsPayNothing) {
    Play();
    TaskItem* card = Cards()[0];
    // Nothing has been gathered yet, so this tap must leave gold and experience at zero.
    Tap(card);
    EXPECT_FALSE(card->b_CommonGet);
    EXPECT_EQ(Gold(), "0");
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PlayerExp, 0), 0);

    Fill(*card);
    StepFrames(1);
    Tap(card);
    ASSERT_TRUE(card->b_CommonGet);
    std::string paid = Gold();
    Fill(*card);  // enough again, but the card is already handing in
    Tap(card);
    EXPECT_EQ(Gold(), paid);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PlayerExp, 0), 1);
}

TEST_F(OrdersTest, TwoCompleteCardsSharingAMaterial) {
    // Each card is judged against the whole stack: 9 covers 5, 4 and 6 one at a time, though
    // together they need 15. Handing in the first leaves 9 - 5 = 4, enough for the second card's 4
    // and too little for the third card's 6.
    SaveOrders({Order({{5, "branch0"}}), Order({{4, "branch0"}}), Order({{6, "branch0"}})});
    Play();
    Carry(BranchType::branch0, 9);
    StepFrames(1);
    std::vector<TaskItem*> cards = Cards();
    EXPECT_TRUE(cards[0]->b_Common);
    EXPECT_TRUE(cards[1]->b_Common);
    EXPECT_TRUE(cards[2]->b_Common);
    Tap(cards[0]);
    EXPECT_EQ(Carried(BranchType::branch0), 4);
    EXPECT_TRUE(cards[1]->b_Common) << "4 still covers the second";
    EXPECT_FALSE(cards[2]->b_Common) << "the third goes back to incomplete";
    EXPECT_TRUE(cards[0]->b_Common) << "the card handed in keeps its complete look";
}

TEST_F(OrdersTest, AMaterialListedTwiceNeedsBothRows) {
    // The rows add up to 10. A stack of 7 would pass if each row were checked alone, and 3 more
    // make exactly 10. The other two cards ask for 30 so that they stay incomplete.
    SaveOrders({Order({{5, "branch0"}, {5, "branch0"}}), Order({{30, "branch0"}}), Order({{30, "branch0"}})});
    Play();
    Carry(BranchType::branch0, 7);
    StepFrames(1);
    TaskItem* card = Cards()[0];
    EXPECT_FALSE(card->b_Common) << "one stack of 7 does not cover two rows of 5";
    Tap(card);
    EXPECT_EQ(Carried(BranchType::branch0), 7);
    EXPECT_EQ(Gold(), "0");

    Carry(BranchType::branch0, 3);
    StepFrames(1);
    ASSERT_TRUE(card->b_Common);
    Tap(card);
    EXPECT_EQ(Carried(BranchType::branch0), 0) << "both rows spent";
    EXPECT_EQ(Gold(), grove::LargeNumberController::ToText(static_cast<int>(card->i_Award)));
}

TEST_F(OrdersTest, AReductionOfTheRequirementsReachesTheOpenCards) {
    SaveOrders({Order({{7, "branch0"}}), Order({{30, "branch0"}}), Order({{30, "branch0"}})});
    Play();
    Carry(BranchType::branch0, 5);
    StepFrames(1);
    TaskItem* card = Cards()[0];
    EXPECT_EQ(card->lis_TaskUIDatas[0].tx_count->text, "5/7");
    EXPECT_FALSE(card->b_Common);
    // Worn items that cut order materials by 30 %.
    auto* probe = grove::EquipProbReducesOrderRequirements::Instance.get();
    ASSERT_NE(probe, nullptr);
    // A percentage: 30 % of 7 is 2.1, cut to 2, which leaves a need of 5. The 5 already carried
    // then complete the card without any new material.
    probe->addChance = 30;
    // Passes the new reduction on to the open cards; the texts are checked with no frame in
    // between.
    probe->UpdateProjects();
    EXPECT_EQ(card->lis_TaskUIDatas[0].tx_count->text, "5/5") << "7 - trunc(2.1)";
    EXPECT_TRUE(card->b_Common);
    Tap(card);
    EXPECT_EQ(Carried(BranchType::branch0), 0) << "the reduced need is what is spent";
}

TEST_F(OrdersTest, ARestartRestoresTheSameOrdersInTheSameSlots) {
    Play();
    // Orders are copied by value, as the cards themselves don't outlive the restart.
    std::vector<TaskData> before;
    for (TaskItem* card : Cards()) before.push_back(card->taskData);
    Restart();
    AdvanceSeconds(1.0);
    std::vector<TaskItem*> cards = Cards();
    ASSERT_EQ(cards.size(), before.size());
    for (size_t i = 0; i < cards.size(); ++i) EXPECT_TRUE(Same(cards[i]->taskData, before[i])) << i;
    // Left to right as before.
    for (size_t i = 1; i < cards.size(); ++i)
        EXPECT_LT(cards[i - 1]->transform()->position().x, cards[i]->transform()->position().x);
}

TEST_F(OrdersTest, SavedOrdersThatNameNothingAreReplaced) {
    TaskData ghost = Order({{5, "branch0"}});
    ghost.tempKey = "Finished_spaceship";
    TaskData unknownMaterial = Order({{5, "no_such_branch"}});
    TaskData empty = Order({});
    TaskData kept = Order({{6, "branch0"}});
    // The usable order is third of four, so it reaches the first slot just when the unusable ones
    // before it are dropped and the rest moves up. New orders then fill the other two slots.
    SaveOrders({ghost, unknownMaterial, kept, empty});
    Play();
    std::vector<TaskItem*> cards = Cards();
    EXPECT_TRUE(Same(cards[0]->taskData, kept)) << "the usable order keeps the first slot";
    for (TaskItem* card : cards) EXPECT_FALSE(card->lis_TaskUIDatas.empty());
    EXPECT_EQ(Saved().size(), 3u);

    // Broken in two ways: the outer object isn't closed, and the entries have the wrong types.
    // Loading has to survive this and still fill three slots.
    grove::GamePlayerPrefs::SetString(TaskController::key_TaskData,
                                      "{\"List\": [1, \"x\", {\"tempKey\": 3}]");
    Restart();
    AdvanceSeconds(1.0);
    EXPECT_EQ(Cards().size(), 3u) << "an unreadable list gives a fresh board";
}

TEST_F(OrdersTest, AKillRightAfterAHandInTapLosesNothing) {
    Play();
    TaskItem* card = Cards()[0];
    Fill(*card);
    StepFrames(1);
    int64_t award = card->i_Award;
    TaskData handed = card->taskData;
    // After the restart these two are expected to have moved from slots 1 and 2 to 0 and 1, with
    // the new order last.
    std::vector<TaskData> others = {Cards()[1]->taskData, Cards()[2]->taskData};
    Tap(card);
    // The process ends before the flights land or the vehicle leaves.
    Restart();
    AdvanceSeconds(1.0);
    EXPECT_EQ(Gold(), grove::LargeNumberController::ToText(static_cast<int>(award)));
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PlayerExp, 0), 1);
    EXPECT_EQ(Carried(BranchType::branch0), 0);
    std::vector<TaskItem*> cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(Same(cards[0]->taskData, others[0]));
    EXPECT_TRUE(Same(cards[1]->taskData, others[1]));
    EXPECT_FALSE(Same(cards[2]->taskData, handed)) << "a new order took the free slot";
}

TEST_F(OrdersTest, AKillRightAfterTheTapThatLevelsUpKeepsTheLevelsReward) {
    // Two points are in place, so the order's single point makes 3. That completes level 1 and
    // leaves 0 towards the next, which shows the level-up was saved at the tap too.
    Archives::AddArchiveCount(ArchivesType::PlayerExp, 2, "null");
    Play();
    TaskItem* card = Cards()[0];
    Fill(*card);
    StepFrames(1);
    int64_t award = card->i_Award;
    Tap(card);
    Restart();
    AdvanceSeconds(1.0);
    EXPECT_EQ(grove::PlayerLevelManager::GetPlayerLevel(), 2);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PlayerExp, 0), 0);
    // The order's gold and level 1's 200, though the window never got its first frame.
    EXPECT_EQ(Gold(), grove::LargeNumberController::ToText(static_cast<int>(award + 200)));
}

TEST_F(OrdersTest, TheFirstCompleteCardStartsTheGuideOnIt) {
    // The middle card is the one that gets filled; the others need 30 and stay incomplete, so the
    // guide has to choose by completeness and not take the first slot.
    SaveOrders({Order({{30, "branch0"}}), Order({{5, "branch0"}}), Order({{30, "branch0"}})});
    Play();
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Guide, 0), 0);
    TaskItem* card = Cards()[1];
    Fill(*card);
    StepFrames(1);
    // The stored guide step goes from 0 to 1 when the hand appears, and to 2 once the tap has
    // ended the step.
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Guide, 0), 1);
    ASSERT_TRUE(grove::GuidePanel::Instance);
    EXPECT_TRUE(grove::GuidePanel::Instance->b_Guideing);
    EXPECT_EQ(grove::GuidePanel::Instance->guide_model.get(), card->btn_Self.get());
}

// The hand on the first complete card comes with its text, above the card and inside the
// screen; the tap ends the step and the text goes with the hand.
TEST_F(OrdersTest, TheGuideOnTheFirstCompleteCardSaysToTapItUntilItIsTapped) {
    // The rightmost card is the one to complete, because a tip centred over it is the most likely
    // to run past the screen's edge.
    SaveOrders({Order({{30, "branch0"}}), Order({{30, "branch0"}}), Order({{5, "branch0"}})});
    Play();
    grove::GuidePanel* guide = grove::GuidePanel::Instance.get();
    ASSERT_NE(guide, nullptr);
    engine::GameObject* tip = guide->go_Tip.get();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->activeInHierarchy());
    TaskItem* card = Cards()[2];
    Fill(*card);
    StepFrames(2);
    ASSERT_TRUE(tip->activeInHierarchy());
    EXPECT_EQ(guide->tx_Tip->text, grove::SKUtils::TempText(grove::GuidePanel::TipKey(1)));
    EXPECT_NE(guide->tx_Tip->text, grove::GuidePanel::TipKey(1)) << "the table has the text";
    // Two opposite corners give the rectangle. World and screen y run in opposite directions, so
    // min and max sort the corners again after the conversion.
    auto screen = [](engine::RectTransform* rt) {
        auto c = rt->GetWorldCorners();
        glm::vec2 a = engine::CanvasRenderer::ToScreen(c[0]), b = engine::CanvasRenderer::ToScreen(c[2]);
        return std::pair{glm::min(a, b), glm::max(a, b)};
    };
    auto [tipMin, tipMax] = screen(tip->transformAs<engine::RectTransform>());
    auto [cardMin, cardMax] = screen(card->gameObject()->transformAs<engine::RectTransform>());
    EXPECT_LT(tipMax.y, cardMin.y) << "above the card (screen y grows downward)";
    // Half a pixel is allowed on both sides for rounding in the layout.
    EXPECT_GE(tipMin.x, -0.5f);
    EXPECT_LE(tipMax.x, engine::Screen::width() + 0.5f)
        << "the card sits at the right edge; the tip stays in";

    Tap(card);  // lands on the guide's copy, which runs the card's click
    StepFrames(1);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Guide, 0), 2);
    EXPECT_FALSE(guide->b_Guideing);
    EXPECT_FALSE(tip->activeInHierarchy());
    // The next complete card brings neither the hand nor the text back.
    AdvanceSeconds(1.5);
    // The first card gets its 30 after the step has ended; the guide must stay off although a card
    // is complete again.
    Fill(*Cards()[0]);
    StepFrames(2);
    EXPECT_FALSE(guide->b_Guideing);
    EXPECT_FALSE(tip->activeInHierarchy());
}

// One material for several cards: a complete card reads its need (not the whole stack) and says
// what its hand-in leaves while another card waits for the same material.
TEST_F(OrdersTest, ACompleteCardReadsItsNeedAndTellsWhatAHandInLeavesForTheOthers) {
    SaveOrders({Order({{5, "branch0"}}), Order({{6, "branch0"}}), Order({{3, "branch1"}})});
    Play();
    // Step 2 is the state after the guide's tap, so the taps below reach the cards directly.
    Archives::AddArchiveCount(ArchivesType::Guide, 2, "null");  // no tutorial hand over the cards
    // Looks the card up again at each call, so a reference is not kept while the board changes.
    auto row = [&](int card) -> TaskItem::TaskUIData& { return Cards()[card]->lis_TaskUIDatas[0]; };
    auto left = [&](int card) { return row(card).tx_left.get(); };
    ASSERT_NE(left(0), nullptr);
    // With 8 carried, the first card would leave 8 - 5 = 3 and the second 8 - 6 = 2; these are the
    // numbers in the two texts below.
    Carry(BranchType::branch0, 8);
    Carry(Material("branch1"), 7);
    StepFrames(1);
    EXPECT_EQ(row(0).tx_count->text, "5/5") << "not 8/5";
    EXPECT_EQ(row(1).tx_count->text, "6/6");
    EXPECT_TRUE(left(0)->gameObject()->activeSelf());
    EXPECT_EQ(left(0)->text, grove::SKUtils::TextTempFormat("@Ui_Task_Left", 3));
    EXPECT_EQ(left(1)->text, grove::SKUtils::TextTempFormat("@Ui_Task_Left", 2));
    EXPECT_EQ(row(2).tx_count->text, "3/3");
    EXPECT_FALSE(left(2)->gameObject()->activeSelf()) << "no other card wants that material";

    TaskItem* handed = Cards()[0];
    Tap(handed);
    StepFrames(1);
    // The gold flies under the permanent panels' layer: behind any window that opens meanwhile.
    auto* flight = engine::SceneManager::FindObjectOfType<grove::ParticleFly>();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->transform()->parent()->gameObject(), engine::SceneManager::Find("UICanva/Canvas"));
    TaskItem* other = nullptr;
    // Found by its need of 6 and not by index, leaving out the card that is handing in, since the
    // tap has also brought changes to the board.
    for (TaskItem* c : Cards())
        if (c != handed && !c->b_CommonGet && c->lis_TaskUIDatas[0].i_needCount == 6) other = c;
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->lis_TaskUIDatas[0].tx_count->text, "3/6") << "what the hand-in left, as announced";
    EXPECT_FALSE(other->lis_TaskUIDatas[0].tx_left->gameObject()->activeSelf()) << "not complete any more";
}

TEST_F(OrdersTest, ACardIsRemovedEvenWhenTheVehicleNeverReports) {
    // A drive-off object without its animation: no "OutScene" ever comes.
    engine::Resources::RegisterPrefab("Entities/Prefabs/Finished", [](engine::GameObject& root) {
        engine::GameObject::Create("an", root.transform());
    });
    Play();
    TaskItem* card = Cards()[0];
    Fill(*card);
    StepFrames(1);
    Tap(card);
    // Turns null when the card is destroyed, which the raw pointer can't show.
    engine::Ref<TaskItem> handed(card);
    // Stops 0.2 s short of the limit; the 0.6 s that follow end 0.4 s beyond it, leaving room for
    // frame steps and the removal.
    AdvanceSeconds(TaskItem::kHandInTimeout - 0.2);
    EXPECT_TRUE(handed) << "waiting for the vehicle";
    AdvanceSeconds(0.6);
    EXPECT_FALSE(handed) << "gone after the time-out";
    EXPECT_EQ(Cards().size(), 3u);
}

TEST_F(OrdersTest, TheSecondLayoutHasFourSlotsAndCardsLeaveAtOnce) {
    // The board's layout comes from this data, so it has to be replaced before StartGame.
    // "ObjPath2" selects the layout with four slots.
    engine::Resources::RegisterText("data/DataManager",
                                    R"({"objPath": "ObjPath2", "mapSizeUnit": 10, "BranchRadius_Max": 2.6,
                                        "BranchRadius_Min": 1.6})");
    SaveOrders({Order({{30, "branch0"}}), Order({{30, "branch0"}}), Order({{5, "branch0"}}),
                Order({{30, "branch0"}})});
    StartGame();
    AdvanceSeconds(1.0);
    ASSERT_NE(Board(), nullptr);
    ASSERT_EQ(Cards().size(), 4u);
    TaskItem* card = Cards()[2];
    Fill(*card);
    StepFrames(1);
    ASSERT_TRUE(card->b_Common);
    // Here the card leaves the board's list at the tap but exists a little longer for its squash;
    // this reference follows it until it is destroyed.
    engine::Ref<TaskItem> handed(card);
    Tap(card);
    EXPECT_TRUE(card->b_CommonGet);
    EXPECT_EQ(Cards().size(), 4u) << "a new card took the place at once";
    for (TaskItem* c : Cards()) EXPECT_NE(c, card);
    AdvanceSeconds(0.5);
    EXPECT_FALSE(handed) << "squashed and gone without a drive-off";
    EXPECT_EQ(Saved().size(), 4u);
}

}  // namespace
