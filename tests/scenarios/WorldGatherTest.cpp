/*
 * Checks harvesting trees, picking up drops and blueprints, and the hints that guide the first
 * steps, all in the running game scene. SetUp starts the game and finds the character's harvest
 * and collect colliders. The gathering tests pass one of these, or a stranger's collider, straight
 * to OnTriggerEnter and then step frames, so a contact happens at a chosen moment without walking
 * there. Outcomes are read from the objects' flags, the map's save lists and the archive counts.
 * The hint tests use the finger, the archive and restarts instead.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "game/base/PoolManager.h"
#include "game/config/BranchTemplate.h"
#include "game/config/DrawTemplate.h"
#include "game/config/SKUtilsText.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/DataManager.h"
#include "game/world/Branch.h"
#include "game/world/Drawing.h"
#include "game/world/EquipProb.h"
#include "game/world/PlayerUpwardProp.h"
#include "game/world/TouchPanel.h"
#include "game/world/Tree.h"

namespace grove {
namespace {

// Contacts are handed to trees and drops the way the physics step does, from colliders of the
// character (its harvest and collect volumes) or of a stranger on another layer.
class WorldGatherTest : public testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        StartGame();
        for (auto& c : player()->colliders)
            if (c->gameObject()->layer() == Tree::kHarvestLayer) harvest = c.get();
        // The collect volume stays on while the character stands, so it is not among the
        // colliders that walking switches.
        if (auto* probe = EquipProbCollectRange::Instance.get()) collect = probe->capsuleCollider.get();
        // A fatal failure here makes gtest skip the test body, so the tests can dereference both
        // colliders without checking them again.
        ASSERT_NE(harvest, nullptr);
        ASSERT_NE(collect, nullptr);
        stranger = engine::GameObject::Create("stranger")->AddComponent<engine::SphereCollider>();
    }
    // Looks a record up by its save handle and not by its object, because the object goes back to
    // a pool and may be handed out again while the handle still names the old record.
    bool Recorded(const std::vector<MapManager::SaveData>& list, double handle) const {
        for (const auto& d : list)
            if (d.index == handle) return true;
        return false;
    }
    // The drop flies from the origin to `to` and is not ripe until it lands, so tests step frames
    // before they expect a pick-up.
    Branch* Throw(glm::vec3 to) {
        return map()->CreateBranch(BranchTemplate::Tem("branch0"), {0, 0, 0}, MoveType::DOMove, to);
    }
    engine::Collider* harvest = nullptr;
    engine::Collider* collect = nullptr;
    engine::Collider* stranger = nullptr;
};

TEST_F(WorldGatherTest, AGrowingTreeCanBeHarvestedAndSplitsWhenTheShakeEnds) {
    Tree* tree = map()->CreateTree(TreeTemplate::Tem("tree_oak"), MoveType::DOScale, {3, 0, 3}, {1, 1, 1});
    // The handle is read now because the record is looked for again after the tree has returned to
    // the pool.
    double handle = tree->indexSave;
    StepFrames(6);
    ASSERT_LT(tree->transform()->localScale().x, 1.0f) << "still growing";
    // Neither the stranger nor the collect volume may start a harvest; both go first, while the
    // tree is still ripe and could react.
    tree->OnTriggerEnter(*stranger);
    tree->OnTriggerEnter(*collect);
    EXPECT_TRUE(tree->b_ripe) << "only the harvest volume harvests";
    tree->OnTriggerEnter(*harvest);
    EXPECT_FALSE(tree->b_ripe);
    for (auto& c : tree->colliders) EXPECT_FALSE(c->enabled());
    EXPECT_TRUE(Recorded(map()->lis_SaveTreeData, handle)) << "split only when the shake ends";
    // The harvest only starts the shake. The record goes, the drops appear and the object is
    // pooled once the shake has run, which 0.45 s covers.
    AdvanceSeconds(0.45);
    EXPECT_FALSE(Recorded(map()->lis_SaveTreeData, handle));
    EXPECT_FALSE(tree->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_GE(map()->lis_SaveBranchData.size(), 1u);
}

TEST_F(WorldGatherTest, AThrownTreeCannotBeHarvestedDuringItsFirstNineTenthsOfASecond) {
    Tree* tree = map()->CreateTree(TreeTemplate::Tem("tree_oak"), MoveType::DOMove, {0, 0, 0}, {4, 0, 2});
    AdvanceSeconds(0.85);
    // b_ripe is false both before ripening and during a shake, so the flag alone cannot show that
    // this contact was ignored. That it turns true 0.1 s later, at 0.95 s, does.
    tree->OnTriggerEnter(*harvest);
    EXPECT_FALSE(tree->b_ripe);
    EXPECT_TRUE(Recorded(map()->lis_SaveTreeData, tree->indexSave));
    AdvanceSeconds(0.1);
    EXPECT_TRUE(tree->b_ripe);
    AdvanceSeconds(0.2);
    EXPECT_NEAR(tree->transform()->position().x, 4.0f, 0.1f) << "it landed where it was thrown";
    EXPECT_NEAR(tree->transform()->position().y, 0.0f, 1e-4f);
    tree->OnTriggerEnter(*harvest);
    EXPECT_FALSE(tree->b_ripe) << "now the shake runs";
}

TEST_F(WorldGatherTest, ADropInTheAirIsNotCollectedAndTwoContactsInOneFrameAddOneUnit) {
    Branch* drop = Throw({2, 0, 2});
    const double handle = drop->indexSave;
    const int before = PlayerUpwardProp::GetBranchTypeCount(BranchType::branch0);
    // Ten frames are a sixth of a second, still in flight; the thirty below bring it to two thirds
    // of a second, by when the drop has landed.
    StepFrames(10);
    drop->OnTriggerEnter(*collect);
    EXPECT_FALSE(drop->b_get) << "in the air";
    StepFrames(30);
    ASSERT_TRUE(drop->b_ripe) << "landed";
    drop->OnTriggerEnter(*harvest);
    drop->OnTriggerEnter(*stranger);
    EXPECT_TRUE(drop->b_ripe) << "only the collect volume collects";
    drop->OnTriggerEnter(*collect);
    // No frame runs between the two contacts, so the first one has to mark the drop as taken at
    // once, or the count would rise by two.
    drop->OnTriggerEnter(*collect);
    EXPECT_EQ(PlayerUpwardProp::GetBranchTypeCount(BranchType::branch0), before + 1);
    EXPECT_FALSE(Recorded(map()->lis_SaveBranchData, handle)) << "the record goes at the pick-up";
    EXPECT_TRUE(drop->b_get);
    // It glides along the ground into the character, then goes back to the pool.
    float height = 1;
    // Runs for at most two seconds and stops when the drop is pooled. `height` keeps the lowest
    // distance from the ground seen on the way; it starts at 1, so a drop that never comes down to
    // y = 0 fails the check below.
    for (int i = 0; i < 120 && drop->gameObject()->activeSelf(); ++i) {
        StepFrames(1);
        height = std::min(height, std::abs(drop->transform()->position().y));
    }
    EXPECT_FLOAT_EQ(height, 0.0f);
    EXPECT_FALSE(drop->gameObject()->activeSelf());
    EXPECT_EQ(drop->transform()->parent(), nullptr) << "not left under the character";
    // A reused object still carries its last life, so the flags set by the pick-up must have been
    // cleared when it is thrown again.
    EXPECT_EQ(Throw({-2, 0, 2}), drop) << "the next drop reuses it";
    EXPECT_FALSE(drop->b_get);
    EXPECT_FALSE(drop->b_die);
}

TEST_F(WorldGatherTest, NothingIsCollectedWhilePickingUpIsSwitchedOff) {
    Branch* drop = Throw({1, 0, -2});
    StepFrames(40);
    ASSERT_TRUE(drop->b_ripe);
    // The switch sits in a shared instance, so it is off only around this one contact and is
    // turned on again before the checks, which could end the test early if they were fatal.
    DataManager::Instance().b_GetBranch = false;
    drop->OnTriggerEnter(*collect);
    DataManager::Instance().b_GetBranch = true;
    EXPECT_TRUE(drop->b_ripe);
    EXPECT_EQ(PlayerUpwardProp::GetBranchTypeCount(BranchType::branch0), 0);
}

TEST_F(WorldGatherTest, ABlueprintAddsOneBlueprintOfItsKind) {
    auto kind = DrawTemplate::Tem("Draw_Hat");
    ASSERT_NE(kind, nullptr);
    Drawing* blueprint = map()->CreateDrawing(kind, {0, 0, 0}, MoveType::DOMove, {2, 0, -1});
    StepFrames(40);
    ASSERT_TRUE(blueprint->b_ripe);
    blueprint->OnTriggerEnter(*collect);
    // The archive files the blueprint under "Hat", without the "Draw_" of its template key.
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Draw, "Hat", 0), 1);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Draw, "Shoe", 0), 0);
    EXPECT_TRUE(map()->lis_SaveDrawingData.empty());
}

TEST_F(WorldGatherTest, TheHintShowsWhileNoFingerIsDownUntilTheTutorialMovesOn) {
    TouchPanel* panel = player()->touchPanel.get();
    ASSERT_TRUE(panel->b_Guide);
    engine::GameObject* hint = panel->go_Guide.get();
    EXPECT_TRUE(hint->activeSelf());
    Press({270, 600});
    StepFrames(1);
    EXPECT_FALSE(hint->activeSelf());
    Release();
    StepFrames(1);
    EXPECT_TRUE(hint->activeSelf());
    // The panel has to react to the archive change itself: both checks below run before another
    // frame is stepped.
    Archives::AddArchiveCount(ArchivesType::Guide, 1, "null");
    EXPECT_FALSE(panel->b_Guide);
    EXPECT_FALSE(hint->activeSelf());
    // Lifting the finger brought the hint back earlier, so the same gesture is repeated to show
    // that it no longer does.
    Press({270, 600});
    Release();
    StepFrames(2);
    EXPECT_FALSE(hint->activeSelf()) << "gone for good";
}

// The first steps' tip beside the hint: each step ends when its action is done and never comes
// back, not even after a restart.
TEST_F(WorldGatherTest, TheFirstTipsWalkThroughMovingShakingATreeAndGathering) {
    TouchPanel* panel = player()->touchPanel.get();
    engine::GameObject* tip = panel->go_GuideTip.get();
    ASSERT_NE(tip, nullptr);
    // `panel` is captured by reference because Restart builds a new scene; after the reassignment
    // below the lambda reads the new panel and not the destroyed one.
    auto text = [&] { return panel->tx_GuideTip->text; };
    auto says = [](TouchPanel::Tip t) { return SKUtils::TempText(TouchPanel::TipText(t)); };
    StepFrames(1);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(text(), says(TouchPanel::Tip::Move));
    // Rules out that the comparison above merely matched an untranslated key with itself.
    EXPECT_NE(text(), TouchPanel::TipText(TouchPanel::Tip::Move)) << "the table has the text";
    Press({270, 600});
    StepFrames(1);
    EXPECT_FALSE(tip->activeSelf()) << "the first tip goes with the hand while a finger is down";
    Release();
    StepFrames(1);
    EXPECT_EQ(text(), says(TouchPanel::Tip::Move)) << "a press alone does not walk";

    Press({270, 600});
    // The finger goes up 80 pixels in four steps of 20, which is enough to make the character
    // walk, unlike the press before it.
    Drag({270, 520}, 4);
    StepFrames(1);
    EXPECT_EQ(text(), says(TouchPanel::Tip::Tree));
    EXPECT_TRUE(tip->activeSelf()) << "the later tips stay up while the character walks";
    Release();
    AdvanceSeconds(2);
    ASSERT_NE(map()->NearestRipeTree(player()->transform()->position()), nullptr);
    EXPECT_TRUE(panel->rect_TreeMark->gameObject()->activeSelf()) << "a mark points at the nearest ripe tree";

    Restart();
    panel = player()->touchPanel.get();
    tip = panel->go_GuideTip.get();
    StepFrames(1);
    EXPECT_EQ(text(), says(TouchPanel::Tip::Tree)) << "the moving tip does not come back";
    // Adds one unit directly, with no tree shaken. The tip's text follows at once, while the mark
    // is checked only after a frame has run.
    PlayerUpwardProp::Instance->AddToUpward(BranchType::branch0);
    EXPECT_EQ(text(), says(TouchPanel::Tip::Gather));
    StepFrames(1);
    EXPECT_FALSE(panel->rect_TreeMark->gameObject()->activeSelf()) << "the tree was found";
    Archives::AddArchiveCount(ArchivesType::Guide, 1, "null");  // the first card is complete
    StepFrames(1);
    EXPECT_FALSE(tip->activeSelf());
    Restart();
    StepFrames(1);
    EXPECT_FALSE(player()->touchPanel->go_GuideTip->activeSelf()) << "gone for good";
}

}  // namespace
}  // namespace grove
