#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/config/BranchTemplate.h"
#include "game/config/GameSetting.h"
#include "game/config/TreeTemplate.h"
#include "game/world/Branch.h"
#include "game/world/Buff.h"
#include "game/world/PlayerUpwardProp.h"
#include "game/world/TouchPanel.h"
#include "game/world/Tree.h"

namespace grove {
namespace {

class WorldPlayTest : public testing::WorldFixture {
  protected:
    int Carried() const {
        int sum = 0;
        for (const auto& b : BranchTemplate::Lis())
            sum += PlayerUpwardProp::GetBranchTypeCount(b->branchType);
        return sum;
    }
};

// The whole loop through the real pointer path: press, drag toward a tree, the tree splits,
// its drops land and glide into the character, the stack grows by what was thrown out.
TEST_F(WorldPlayTest, WalkIntoARipeTreeThenCollectWhatItDrops) {
    StartDrawing();
    StartGame();
    AdvanceSeconds(6);
    ASSERT_EQ(map()->TreeCount(), 6) << "the first map fills up to its cap";
    Shot("world_full");

    Tree* tree = map()->NearestRipeTree(player()->transform()->position());
    ASSERT_NE(tree, nullptr);
    engine::Ref<Tree> target(tree);
    double handle = tree->indexSave;
    glm::vec3 treeAt = tree->transform()->position();
    auto treeGone = [&] {
        for (const auto& s : map()->lis_SaveTreeData)
            if (s.index == handle) return false;
        return true;
    };
    const int carriedBefore = Carried();

    Press({270, 620});
    ASSERT_TRUE(WalkToward([&] { return treeAt; }, 600, [&] { return !target->b_ripe; }))
        << "the character reaches the tree";
    EXPECT_TRUE(player()->b_move);
    StepFrames(2);
    EXPECT_TRUE(player()->an_player->GetCurrentAnimatorStateInfo().IsName("Attack") ||
                player()->an_player->GetNextAnimatorStateInfo().IsName("Attack"))
        << "the character swings at the tree";
    // The shake, then the split.
    Release();
    StepFrames(40);
    ASSERT_TRUE(treeGone());
    EXPECT_EQ(map()->TreeCount() <= 6, true);
    const int thrown = static_cast<int>(map()->lis_SaveBranchData.size());
    ASSERT_GE(thrown, 1);
    // Anything that went straight onto the stack (the extra-material chance) counts too.
    const int direct = Carried() - carriedBefore;
    Shot("world_drops_flying");
    StepFrames(40);
    for (DropItem* drop : map()->Drops()) EXPECT_TRUE(drop->b_ripe) << "every drop has landed";
    Shot("world_drops_landed");

    // Collect them one by one.
    Press({270, 620});
    for (int guard = 0; guard < 20 && !map()->Drops().empty(); ++guard) {
        DropItem* next = map()->NearestRipeDrop(player()->transform()->position());
        ASSERT_NE(next, nullptr);
        engine::Ref<DropItem> ref(next);
        glm::vec3 at = next->transform()->position();
        WalkToward([&] { return at; }, 400, [&] { return !ref || !ref->b_ripe; });
    }
    Release();
    StepFrames(60);
    EXPECT_TRUE(map()->Drops().empty());
    EXPECT_TRUE(map()->lis_SaveBranchData.empty());
    EXPECT_EQ(Carried(), carriedBefore + direct + thrown);
}

// A bigger map of many kinds: one long press harvests tree after tree and gathers everything.
TEST_F(WorldPlayTest, OnABigMapOnePressHarvestsTreeAfterTreeAndGathersTheDrops) {
    SetLevel(40);
    StartDrawing();
    StartGame();
    const int cap = MapManager::TreeCap();
    AdvanceSeconds(cap * 0.8 + 0.5);
    ASSERT_EQ(map()->TreeCount(), cap);
    const int carriedBefore = Carried();
    // Handles count every drop thrown and every tree grown since the start.
    const double dropsBefore = map()->indexBranch, treesBefore = map()->indexTree;
    Press({270, 620});
    for (int round = 0; round < 3; ++round) {
        Tree* tree = map()->NearestRipeTree(player()->transform()->position());
        ASSERT_NE(tree, nullptr);
        engine::Ref<Tree> target(tree);
        glm::vec3 at = tree->transform()->position();
        const size_t before = map()->lis_SaveBranchData.size();
        ASSERT_TRUE(WalkToward([&] { return at; }, 900, [&] { return !target->b_ripe; }))
            << "round " << round;
        // Hold the finger still while the tree shakes and throws its drops.
        StepFrames(32);
        if (round == 2) Shot("world_big_map_drops_in_flight");
        EXPECT_GT(map()->lis_SaveBranchData.size(), before);
        StepFrames(30);
        if (round == 2) Shot("world_big_map_drops_landed");
        for (int guard = 0; guard < 30 && !map()->Drops().empty(); ++guard) {
            DropItem* next = map()->NearestRipeDrop(player()->transform()->position());
            ASSERT_NE(next, nullptr);
            engine::Ref<DropItem> ref(next);
            glm::vec3 drop = next->transform()->position();
            WalkToward([&] { return drop; }, 600, [&] { return !ref || !ref->b_ripe; });
        }
    }
    Release();
    StepFrames(60);
    EXPECT_TRUE(map()->Drops().empty());
    EXPECT_EQ(map()->TreeCount(), cap) << "the map grew back meanwhile";
    const int thrown = static_cast<int>(map()->indexBranch - dropsBefore);
    const int harvested = static_cast<int>(map()->indexTree - treesBefore);
    EXPECT_GE(harvested, 3);
    // Every drop reached the stack; the extra-material chance may add one unit per tree on top.
    EXPECT_GE(Carried() - carriedBefore, thrown);
    EXPECT_LE(Carried() - carriedBefore, thrown + harvested);
}

TEST_F(WorldPlayTest, TheWalkingSpeedComesFromTheGainsAndGiantMakesTheCharacterBigAndFast) {
    StartGame();
    PlayerMove* p = player();
    EXPECT_FLOAT_EQ(p->f_movementSpeed, 0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Speed = 0.5"));
    // Stride 10 and speed 8: 1 x (0.8 x 0.01) + 0.5.
    Archives::AddArchiveCount(ArchivesType::Gain, "SpeedChance", 10, "null");
    Archives::AddArchiveCount(ArchivesType::Gain, "Speed", 8, "null");
    EXPECT_FLOAT_EQ(p->f_movementSpeed, 0.508f);
    Buff::SetBuffTime(BuffType::Giant);
    EXPECT_FLOAT_EQ(p->f_movementSpeed, 0.508f * GameSetting::Instance().BuffGaintSpeed);
    StepFrames(10);
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, GameSetting::Instance().BuffGaintScale);
    Buff::CancelCooling(BuffType::Giant);
    Buff::DoCallback(BuffType::Giant);
    StepFrames(10);
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(p->f_movementSpeed, 0.508f);
    // The walk blends in: a steady drag reaches the target pace after a second or so.
    Press({270, 620});
    for (int i = 0; i < 90; ++i) Drag({270, 540.0f + (i % 2)}, 1);
    EXPECT_NEAR(p->f_speed, 0.508f, 0.01f);
    EXPECT_TRUE(p->an_player->GetCurrentAnimatorStateInfo().IsName("Walk"));
    Release();
    StepFrames(120);
    EXPECT_NEAR(p->f_speed, 0.0f, 0.01f);
}

TEST_F(WorldPlayTest, APressThatNeverMovesNeitherWalksNorTurns) {
    StartGame();
    PlayerMove* p = player();
    glm::vec3 at = p->transform()->position();
    glm::quat facing = p->transform()->rotation();
    Press({400, 700});
    StepFrames(90);
    EXPECT_FALSE(p->b_move);
    EXPECT_FLOAT_EQ(p->f_speedUnit, 0);
    EXPECT_EQ(p->transform()->position(), at);
    EXPECT_EQ(p->transform()->rotation(), facing);
    for (auto& c : p->colliders) EXPECT_FALSE(c->enabled()) << "the volumes stay off";
    EXPECT_TRUE(p->touchPanel->b_Down);
    Release();
    EXPECT_FALSE(p->touchPanel->b_Down);
}

TEST_F(WorldPlayTest, TheKnobStaysWithinFiftyUnitsOfTheBaseAndTheCharacterTurnsToward) {
    StartGame();
    TouchPanel* panel = player()->touchPanel.get();
    ASSERT_NE(panel, nullptr);
    Press({270, 600});
    EXPECT_GT(panel->Group_Sight->alpha + 1.0f, 1.0f);
    StepFrames(10);
    EXPECT_FLOAT_EQ(panel->Group_Sight->alpha, 1.0f) << "the joystick fades in under the finger";
    glm::vec3 base = panel->rect_bg->localPosition();
    // 300 pixels to the right is far beyond 50 panel units.
    Drag({570, 600}, 10);
    glm::vec3 knob = panel->rect_drag->localPosition();
    EXPECT_NEAR(glm::length(knob - base), 50.0f, 1e-3f);
    EXPECT_NEAR(knob.y, base.y, 1e-3f);
    EXPECT_GT(knob.x, base.x);
    // Keep nudging: the character turns toward screen-right, which is world +x.
    for (int i = 0; i < 30; ++i) Drag({570, 600.0f + (i % 2)}, 1);
    EXPECT_NEAR(player()->f_angle, 90.0f, 1.0f);
    EXPECT_GT(player()->transform()->forward().x, 0.95f);
    EXPECT_GT(player()->transform()->position().x, 0.3f) << "and walks that way";
    Release();
    StepFrames(10);
    EXPECT_FLOAT_EQ(panel->Group_Sight->alpha, 0.0f);
}

}  // namespace
}  // namespace grove
