/*
 * Follows the map through a game: trees growing to the cap, time away, buffs, saving and loading,
 * throwing drops, and enlarging the map on a level-up. The tests run on simulated time, either by
 * stepping frames or by moving the clock with no frames in between. They then compare the live map
 * with the lists read back from the store. Most timing rests on the basic interval of 0.8 s per
 * tree. Tests of damaged or oversized saves write the stored text before StartGame, because the
 * lists are read while the scene starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "WorldFixture.h"
#include "engine/core/Time.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtilsStore.h"
#include "game/config/BranchTemplate.h"
#include "game/config/SKUtilsText.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/DataManager.h"
#include "game/world/Branch.h"
#include "game/world/Buff.h"
#include "game/world/GameMap.h"
#include "game/world/MapPanel.h"
#include "game/world/Tree.h"

namespace grove {
namespace {

class WorldMapTest : public testing::WorldFixture {
  protected:
    // Runs frames until the map holds `count` trees (at most `seconds`).
    bool GrowTo(int count, double seconds = 10) {
        // Stepping single frames stops at the first one that reaches the count. The result is an
        // equality, so it is false both when time runs out and when two trees arriving together
        // jump past the count.
        for (int i = 0; i < seconds * 60 && map()->TreeCount() < count; ++i) StepFrames(1);
        return map()->TreeCount() == count;
    }
    // Seconds until the tree count next changes.
    double UntilNextTree(double limit = 3) {
        // When no tree comes, the loop ends at `limit` and about that value is returned, so a
        // caller's comparison fails instead of hanging. The answer is exact to about one frame,
        // well within the 0.05 s the tests allow.
        int before = map()->TreeCount();
        double start = engine::Time::unscaledTime();
        while (map()->TreeCount() == before && engine::Time::unscaledTime() - start < limit) StepFrames(1);
        return engine::Time::unscaledTime() - start;
    }
    // The clock jumps while the game is out of focus and no frame is stepped, so ordinary growth
    // cannot account for trees that appear; they come from the handling of the absence.
    void Away(double seconds) {
        engine::FrameLoop::SetFocus(false);
        engine::Clock::Advance(std::chrono::duration<double>(seconds));
        engine::FrameLoop::SetFocus(true);
    }
    // Reads the handles from the store and not from the map's own lists, in saved order, so it
    // shows what a restart would load.
    static std::vector<double> SavedHandles(const char* key) {
        std::vector<double> handles;
        for (const auto& d : SKUtils::JsonLoadList<MapManager::SaveData>(key)) handles.push_back(d.index);
        return handles;
    }
};

// The land around the map is drawn from faces that meet along whole edges: a corner of one face
// in the middle of another's edge leaves a hairline crack there, through which the camera's
// background shows on wide windows.
TEST_F(WorldMapTest, TheLandAroundTheMapHasNoCornerInTheMiddleOfAnotherFacesEdge) {
    StartGame();
    ASSERT_NE(map()->sGameMap.get(), nullptr);
    engine::GameObject* outside =
        engine::SceneManager::FindInChildren(map()->sGameMap->gameObject(), "Outside");
    ASSERT_NE(outside, nullptr);
    auto* renderer = outside->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->mesh());
    const auto& vertices = renderer->mesh()->vertices();
    const auto& triangles = renderer->mesh()->triangles();
    ASSERT_GE(triangles.size(), 6u);
    int corners = 0;
    for (size_t t = 0; t < triangles.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            glm::vec3 a = vertices[triangles[t + e]], b = vertices[triangles[t + (e + 1) % 3]];
            for (const glm::vec3& p : vertices) {
                // Neither value is divided by the edge's length: `length` is its square, and
                // `along` is on the same scale. For an edge from (0,0,0) to (2,0,0), the point
                // (1,0,0) gives along 2, length 4 and off 0, and is counted.
                float along = glm::dot(p - a, b - a), length = glm::dot(b - a, b - a);
                float off = glm::length(glm::cross(p - a, b - a));
                // The margins at both ends leave out the edge's own corners and other vertices at
                // the same spot, as these meet the edge where they should.
                if (off < 1e-4f && along > 1e-4f && along < length - 1e-4f) ++corners;
            }
        }
    EXPECT_EQ(corners, 0);
}

TEST_F(WorldMapTest, TreesGrowOneByOneUpToTheCapAndThenTheCountdownStops) {
    StartGame();
    const int cap = MapManager::TreeCap();
    ASSERT_EQ(cap, 6) << "the first level's cap";
    EXPECT_EQ(map()->TreeCount(), 0);
    EXPECT_NEAR(UntilNextTree(), 0.3, 0.05) << "0.8 s after the start, 0.5 s of which have passed";
    // The first wait was partly used up inside StartGame; this one is measured from the moment a
    // tree appeared, so it shows the full interval.
    EXPECT_NEAR(UntilNextTree(), 0.8, 0.05);
    ASSERT_TRUE(GrowTo(cap));
    EXPECT_EQ(map()->mapPanel->tx_count->text, SKUtils::TextTempFormat("@Ui_Map_Ripe", 6, 6))
        << "every tree grown in place is ripe";
    StepFrames(60);
    EXPECT_FALSE(engine::Tweens::IsTweening(map()->mapPanel->slider_time.get()))
        << "no countdown on a full map";
    EXPECT_FLOAT_EQ(map()->mapPanel->slider_time->value(), 1.0f);
    AdvanceSeconds(3);
    EXPECT_EQ(map()->TreeCount(), cap);
    // A full map refuses both ways of adding a tree, the ordinary one with null and the one for
    // time away with false, and the list stays at the cap.
    EXPECT_EQ(map()->CreateTree(), nullptr);
    EXPECT_FALSE(map()->CreateTreeOffline());
    EXPECT_EQ(map()->Trees().size(), static_cast<size_t>(cap));
}

// The counter says how many trees a walk can shake now: one being shaken is not among them,
// though it is still on the map until its shake ends.
TEST_F(WorldMapTest, TheCounterShowsTheRipeTreesAgainstTheCap) {
    StartGame();
    ASSERT_TRUE(GrowTo(MapManager::TreeCap()));
    StepFrames(1);
    auto shown = [&] { return map()->mapPanel->tx_count->text; };
    EXPECT_EQ(shown(), SKUtils::TextTempFormat("@Ui_Map_Ripe", 6, 6));
    Tree* tree = map()->Trees().front();
    ASSERT_FALSE(player()->colliders.empty());
    // The tree reacts only to the harvest layer, so the layer of the first collider is asserted
    // before it is used for the contact.
    engine::Collider* harvest = player()->colliders.front().get();
    ASSERT_EQ(harvest->gameObject()->layer(), Tree::kHarvestLayer);
    tree->OnTriggerEnter(*harvest);
    StepFrames(1);
    EXPECT_EQ(map()->TreeCount(), 6) << "still on the map while it shakes";
    EXPECT_EQ(shown(), SKUtils::TextTempFormat("@Ui_Map_Ripe", 5, 6));
    // Two seconds cover the end of the shake, which frees the place, and a whole 0.8 s wait for
    // the next tree.
    AdvanceSeconds(2);
    EXPECT_EQ(shown(), SKUtils::TextTempFormat("@Ui_Map_Ripe", 6, 6)) << "a new tree grew in its place";
}

TEST_F(WorldMapTest, TimeAwayBecomesTreesUntilTheMapIsFull) {
    StartGame();
    ASSERT_EQ(map()->TreeCount(), 0);
    Away(3);  // three steps of 0.8 s; the rest is dropped
    EXPECT_EQ(map()->TreeCount(), 3);
    // No frame has run since the trees were added, so they must be created ripe rather than ripen
    // later.
    for (Tree* tree : map()->Trees()) EXPECT_TRUE(tree->b_ripe);
    // An hour holds 4500 intervals of 0.8 s, so here the cap and not the time sets the number.
    Away(3600);
    EXPECT_EQ(map()->TreeCount(), MapManager::TreeCap());
}

TEST_F(WorldMapTest, TheTimeBetweenClosingTheGameAndTheNextStartGrowsTrees) {
    StartGame();
    ASSERT_EQ(map()->TreeCount(), 0);
    engine::FrameLoop::SetFocus(false);  // what closing the game does
    engine::Clock::Advance(std::chrono::seconds(3));
    Restart();
    EXPECT_EQ(map()->TreeCount(), 3);
    // The stored absence is used up by the start that reads it; if the key stayed, every later
    // start would grow trees for the same time again.
    EXPECT_FALSE(GamePlayerPrefs::HasKey(GameController::kOfflineKey));
    // A run that ends in focus (killed) stores no absence: the next start adds nothing.
    engine::Clock::Advance(std::chrono::seconds(60));
    // Focus was not lost before this restart, so the minute is not counted, and the three trees
    // are those from the save.
    Restart();
    EXPECT_EQ(map()->TreeCount(), 3);
}

TEST_F(WorldMapTest, DoubleSeedsGrowsTwoAtATimeButNotPastTheCap) {
    StartGame();
    ASSERT_TRUE(GrowTo(3));
    // The buff is set with three trees standing, so one wait leads to five and the next has a
    // single place for its two seeds.
    Buff::SetBuffTime(BuffType::DoubleSeeds);
    UntilNextTree();
    EXPECT_EQ(map()->TreeCount(), 5);
    UntilNextTree();
    EXPECT_EQ(map()->TreeCount(), 6) << "one place left: the second seed finds no room";
    AdvanceSeconds(2);
    EXPECT_EQ(map()->TreeCount(), 6);
}

TEST_F(WorldMapTest, RapidBushesHalvesTheWaitFromTheNextOneOnAndTheCountdownShowsIt) {
    StartGame();
    ASSERT_TRUE(GrowTo(1));
    StepFrames(12);  // 0.2 s into the next wait
    Buff::SetBuffTime(BuffType::RapidBushes);
    // The new interval is stored at once, 0.8 / 2 = 0.4, but the wait already running ends after
    // its own 0.8 s, of which 0.6 s are left.
    EXPECT_FLOAT_EQ(map()->waitFor.seconds, 0.4f);
    EXPECT_NEAR(UntilNextTree(), 0.6, 0.05) << "the wait under way keeps its length";
    // The countdown started with this tree runs over the halved interval.
    StepFrames(12);
    // Twelve frames are 0.2 s, half of the 0.4 s interval. A countdown still running over 0.8 s
    // would have covered only a quarter and would miss the tolerance.
    EXPECT_NEAR(map()->mapPanel->slider_time->value(), 0.5f, 0.06f);
    EXPECT_NEAR(UntilNextTree(), 0.2, 0.05);
    EXPECT_NEAR(UntilNextTree(), 0.4, 0.05);
}

TEST_F(WorldMapTest, TheSavedListsAreWrittenOnceWhenTheStoreCommitsTheFrame) {
    StartGame();
    auto branch = BranchTemplate::Tem("branch0");
    // The checks are relative to this size, so they do not depend on what the list held at the
    // start.
    size_t before = SavedHandles(MapManager::str_SaveBranchData).size();
    std::vector<double> handles;
    {
        // The transaction commits when `frame` leaves the inner scope, so the store is read once
        // before that brace and once after it.
        engine::PlayerPrefs::Transaction frame;
        for (int i = 0; i < 5; ++i)
            handles.push_back(
                map()->CreateBranch(branch, {0, 0, 0}, MoveType::None, {1.0f * i, 0, 2})->indexSave);
        // Removing the second of the five new drops before the commit shows that the list is
        // written in its final state: four entries, in order, without this handle.
        map()->CleanBranch(handles[1]);
        EXPECT_EQ(SavedHandles(MapManager::str_SaveBranchData).size(), before)
            << "the list waits for the commit";
    }
    std::vector<double> saved = SavedHandles(MapManager::str_SaveBranchData);
    ASSERT_EQ(saved.size(), before + 4);
    EXPECT_EQ(std::vector<double>(saved.end() - 4, saved.end()),
              (std::vector<double>{handles[0], handles[2], handles[3], handles[4]}));

    // Outside a transaction (and so outside a frame) a change is written at once.
    map()->CleanBranch(handles[0]);
    EXPECT_EQ(SavedHandles(MapManager::str_SaveBranchData).size(), before + 3);
}

TEST_F(WorldMapTest, ASavedMapComesBackRipeWithFreshHandles) {
    StartGame();
    ASSERT_TRUE(GrowTo(3));
    // Drop a tree from the middle, so the saved handles have a gap.
    Tree* middle = map()->Trees()[1];
    map()->CleanTree(middle->indexSave);
    auto oak = TreeTemplate::Tem("tree_oak");
    map()->CreateTree(oak, MoveType::None, {2, 0, 3}, {1, 1, 1});
    map()->CreateBranch(BranchTemplate::Tem("branch0"), {0, 0, 0}, MoveType::None, {-1, 0, 4});
    // The first three trees had handles 0, 1 and 2. Removing the middle one frees no number, so
    // the new tree gets 3 and the gap stays in the save.
    EXPECT_EQ(SavedHandles(MapManager::str_SaveTreeData), (std::vector<double>{0, 2, 3}));

    Restart();
    ASSERT_EQ(map()->TreeCount(), 3);
    std::vector<Tree*> trees = map()->Trees();
    ASSERT_EQ(trees.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(trees[i]->b_ripe) << "ready at once";
        EXPECT_EQ(trees[i]->transform()->localScale(), glm::vec3(1.0f)) << "no growing in";
        // Loading numbers the trees afresh in saved order, so 0, 2, 3 become 0, 1, 2 and the tree
        // at (2, 0, 3) is still the last.
        EXPECT_EQ(trees[i]->indexSave, i);
    }
    EXPECT_EQ(trees[2]->transform()->position(), glm::vec3(2, 0, 3));
    EXPECT_EQ(SavedHandles(MapManager::str_SaveTreeData), (std::vector<double>{0, 1, 2}));
    // The next handle continues after the highest one in use, so a new tree cannot share a number
    // with a loaded one.
    EXPECT_DOUBLE_EQ(map()->indexTree, 3);
    ASSERT_EQ(map()->Drops().size(), 1u);
    EXPECT_TRUE(map()->Drops()[0]->b_ripe);
    EXPECT_EQ(map()->Drops()[0]->transform()->position(), glm::vec3(-1, 0, 4));
}

TEST_F(WorldMapTest, AForeignOrBrokenSavedMapLoadsWhatItCanAndRewritesTheRest) {
    // Three of the eight entries load: the first oak, the oak far away and the birch, whose
    // missing index and unknown field do no harm. The unknown kind, the oak without a position and
    // the three values that are not objects are left out.
    GamePlayerPrefs::SetString(MapManager::str_SaveTreeData, R"({"List":[
        {"tempKey":"tree_oak","pos":{"x":1,"y":0,"z":1},"index":40},
        {"tempKey":"tree_gone","pos":{"x":2,"y":0,"z":2},"index":41},
        {"tempKey":"tree_oak","pos":{"x":1e30,"y":5,"z":-1e30},"index":42},
        {"tempKey":"tree_oak"}, [], "x", 3.5,
        {"tempKey":"tree_birch","pos":{"x":-2,"y":0,"z":-2},"colour":"red"}],"Version":7})");
    // One list is not JSON at all and the other has a number where the array belongs; both count
    // as empty and are rewritten in the proper form.
    GamePlayerPrefs::SetString(MapManager::str_SaveBranchData, "{{{ not json");
    GamePlayerPrefs::SetString(MapManager::str_SaveDrawingData, R"({"List":5})");
    StartGame();
    ASSERT_EQ(map()->TreeCount(), 3);
    auto saved = SKUtils::JsonLoadList<MapManager::SaveData>(MapManager::str_SaveTreeData);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].tempKey, "tree_oak");
    // The first level's map is 16 across, so 1e30 is clamped to 8 and -1e30 to -8, and the height
    // of 5 becomes 0.
    EXPECT_EQ(saved[1].pos, glm::vec3(8, 0, -8)) << "a tree far away is brought onto the map";
    EXPECT_EQ(saved[2].tempKey, "tree_birch");
    EXPECT_EQ(map()->Trees()[1]->transform()->position(), glm::vec3(8, 0, -8));
    EXPECT_TRUE(log.Contains("tree_gone"));
    EXPECT_TRUE(map()->Drops().empty());
    EXPECT_EQ(GamePlayerPrefs::GetString(MapManager::str_SaveBranchData), R"({"List":[]})");
    EXPECT_EQ(GamePlayerPrefs::GetString(MapManager::str_SaveDrawingData), R"({"List":[]})");
    // Three places are free, and at 0.8 s each they fill within 2.4 s.
    AdvanceSeconds(5);
    EXPECT_EQ(map()->TreeCount(), 6) << "and keeps growing";
}

// A save that holds far more than the map can (a fault, an edited file) starts in moments: the
// lists are cut to what the game holds, the log says so and the save as it was is kept. The
// drops lie beyond the character's reach, so none is collected before the count.
TEST_F(WorldMapTest, HugeSavedListsAreCutToWhatTheMapHoldsAndTheOriginalIsKept) {
    // Writes n entries of one kind in the saved format, at x = 4 and with z cycling through 3, 4
    // and 5; entry 4, for instance, gets z = 4. The test calls it again to learn the original
    // length.
    auto list = [](const char* kind, int n) {
        std::string json = "{\"List\":[";
        for (int i = 0; i < n; ++i)
            json += std::string(i ? "," : "") + "{\"tempKey\":\"" + kind +
                    "\",\"pos\":{\"x\":4,\"y\":0,\"z\":" + std::to_string(3 + i % 3) +
                    "},\"index\":" + std::to_string(i) + "}";
        return json + "]}";
    };
    GamePlayerPrefs::SetString(MapManager::str_SaveTreeData, list("tree_oak", 1000));
    GamePlayerPrefs::SetString(MapManager::str_SaveDrawingData, list("Draw_Hat", 10000));
    StartGame();
    EXPECT_EQ(map()->TreeCount(), MapManager::TreeCap());
    EXPECT_EQ(map()->lis_SaveDrawingData.size(), MapManager::kMaxSavedBlueprints);
    EXPECT_EQ(SKUtils::JsonLoadList<MapManager::SaveData>(MapManager::str_SaveTreeData).size(),
              static_cast<size_t>(MapManager::TreeCap()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"SaveTreeData\" holds 1000 entries"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"SaveDrawingData\" holds"));
    bool kept = false;
    // There may be several backups, so one kept copy with the long list is enough. The ten
    // characters of slack allow small differences in the text, while a list cut to the cap is far
    // shorter than a thousand entries.
    for (const auto& b : engine::PlayerPrefs::Backups())
        if (b.kind == engine::PrefsBackup::Kind::Kept)
            kept |= engine::PrefsDatabase::OpenMemoryCopyOf(b.path)
                        ->Find(MapManager::str_SaveTreeData)
                        ->text.size() > list("tree_oak", 1000).size() - 10;
    EXPECT_TRUE(kept) << "the uncut list is in a kept copy";
}

TEST_F(WorldMapTest, ALevelThreeMaterialThrowsThreeDropsEachToItsOwnPlaceOnTheMap) {
    StartGame();
    // Adds the difference to the present level, so the material ends at level 3 whatever it starts
    // from.
    Archives::AddArchiveCount(ArchivesType::BranchLevel, "branch0",
                              3 - DataManager::GetBranchLevel(BranchType::branch0), "null");
    ASSERT_EQ(DataManager::GetBranchLevel(BranchType::branch0), 3);
    auto oak = TreeTemplate::Tem("tree_oak");
    // A corner tree: the landing ring reaches out of the map there.
    Tree* tree = map()->CreateTree(oak, MoveType::None, {7.5f, 0, 7.5f}, {1, 1, 1});
    ASSERT_NE(tree, nullptr);
    for (int round = 0; round < 20; ++round) {
        size_t before = map()->lis_SaveBranchData.size();
        // The split is called directly on the same tree each time, with no harvest or shake, so
        // twenty rounds need no frames and `before` separates the records of each round.
        map()->TreeSplit(*tree);
        std::vector<MapManager::SaveData> oaks;
        for (size_t i = before; i < map()->lis_SaveBranchData.size(); ++i)
            if (map()->lis_SaveBranchData[i].tempKey == "branch0")
                oaks.push_back(map()->lis_SaveBranchData[i]);
        ASSERT_EQ(oaks.size(), 3u);
        EXPECT_FALSE(oaks[0].pos == oaks[1].pos && oaks[1].pos == oaks[2].pos);
        for (const auto& d : oaks) {
            // The tree stands half a unit from two borders at 8, so a landing place beyond them
            // has to be brought back onto the map.
            EXPECT_LE(std::abs(d.pos.x), 8.0f);
            EXPECT_LE(std::abs(d.pos.z), 8.0f);
        }
    }
    StepFrames(60);
    for (DropItem* drop : map()->Drops()) EXPECT_TRUE(drop->b_ripe);
}

TEST_F(WorldMapTest, GrowingTheMapScalesTheGroundTheBorderAndTheClamp) {
    StartGame();
    GameMap* gameMap = map()->sGameMap.get();
    ASSERT_NE(gameMap, nullptr);
    // A scale of 1.6 stands for a ground 16 across, with borders at 8; at 1.8 below it is 18
    // across, with borders at 9.
    EXPECT_FLOAT_EQ(gameMap->tran_Map->localScale().x, 1.6f);
    const int guide = Archives::GetArchiveCount(ArchivesType::Guide, 0);
    SoundManager* sound = SoundManager::Instance();
    // The id of the last effect serves as a mark: it stays the same if nothing was played and
    // rises when a sound starts.
    const int sounds = sound->lastEffectId();
    map()->MapLevelUp();
    EXPECT_EQ(sound->lastEffectId(), sounds) << "no change of size, no sound";
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Guide, 0), guide);

    // Walk right into the border.
    Press({270, 620});
    // The finger stays 130 pixels right of the press and shifts one pixel up and down, so that
    // each frame brings a pointer move and the character keeps walking until the border stops it.
    for (int i = 0; i < 240; ++i) Drag({400, 620.0f + (i % 2)}, 1);
    EXPECT_NEAR(player()->transform()->position().x, 7.5f, 1e-4f) << "half of 16, less the player's radius";
    // MapLevelUp takes the size from the stored level, so the level has to change first; the
    // earlier call at the old level did nothing.
    SetLevel(5);
    map()->MapLevelUp();
    EXPECT_GT(sound->lastEffectId(), sounds);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Guide, 0), guide + 2) << "the upgrade guide's step";
    EXPECT_FLOAT_EQ(gameMap->tran_Size->localScale().x, 1.8f) << "the border at once";
    StepFrames(2);
    EXPECT_LT(gameMap->tran_Map->localScale().x, 1.8f) << "the ground grows over half a second";
    EXPECT_NEAR(gameMap->tran_Art_right->position().x, 9.0f, 1e-4f);
    // The character walks the one unit that was gained, from 7.5 to 8.5, that is 9 less its
    // radius. These two seconds also let the ground finish its growth for the last check.
    for (int i = 0; i < 120; ++i) Drag({400, 620.0f + (i % 2)}, 1);
    EXPECT_NEAR(player()->transform()->position().x, 8.5f, 1e-4f) << "the bound widened at once";
    EXPECT_NEAR(gameMap->tran_Map->localScale().x, 1.8f, 1e-4f);
    Release();
}

TEST_F(WorldMapTest, TheLevelUpBurstShowsOnTheMap) {
    // Passing true draws frames even when no screenshot folder is set, since this test reads
    // pixels. Shot still saves a picture only when there is a folder.
    StartDrawing(540, 960, true);
    StartGame();
    // Warm gold pixels over the world (below the top bar, above the order cards).
    auto gold = [this] {
        SDL_Surface* s = frame();
        int count = 0;
        for (int y = 150; y < 700; ++y) {
            // Rows are found through the pitch in bytes, because a surface's rows may be padded
            // beyond their visible width.
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                uint32_t p = row[x];
                int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                // The comparison adds 0 or 1. A pixel of (255, 200, 60) counts, while white does
                // not, because its green is not below 240 nor its blue below 130.
                count += r > 220 && g > 160 && g < 240 && b < 130;
            }
        }
        return count;
    };
    StepFrames(1);
    // The scene may have pixels of this colour already, so the burst is measured as a rise over
    // this count and its end as a return close to it.
    const int before = gold();
    SetLevel(5);
    map()->MapLevelUp();
    // The picture is taken eight frames in, while the burst is showing; the 120 frames after it
    // are two seconds, enough for it to fade.
    StepFrames(8);
    Shot("level-up-burst");
    EXPECT_GT(gold(), before + 300) << "before: " << before;
    StepFrames(120);
    EXPECT_LT(gold(), before + 100) << "the burst is over";
    StopDrawing();
}

}  // namespace
}  // namespace grove
