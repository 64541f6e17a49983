/*
 * Checks how lists of map objects are written to the preferences as JSON and read back. JsonSave
 * wraps the records in an object under "List"; JsonLoadList unwraps them, drops records it cannot
 * use and gives an empty list when the whole text is unusable.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtilsStore.h"
#include "game/world/MapManager.h"

namespace grove {
namespace {

using SaveData = MapManager::SaveData;

class SaveDataTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        EngineFixture::TearDown();
    }
};

TEST_F(SaveDataTest, TheSavedListHasItsThreeMembersUnderList) {
    SaveData a;
    a.tempKey = "tree_oak";
    // Fractions that a float holds exactly, so the stored numbers can be compared without a
    // tolerance.
    a.pos = {1.5f, 0, -2.25f};
    a.index = 7;
    SKUtils::JsonSave(MapManager::str_SaveTreeData, std::vector<SaveData>{a});
    // Parsed before comparing, so spacing and member order do not matter, and 7 equals 7.0.
    auto stored = nlohmann::json::parse(GamePlayerPrefs::GetString("SaveTreeData"));
    EXPECT_EQ(stored,
              nlohmann::json::parse(
                  R"({"List":[{"tempKey":"tree_oak","pos":{"x":1.5,"y":0.0,"z":-2.25},"index":7.0}]})"));
    auto back = SKUtils::JsonLoadList<SaveData>(MapManager::str_SaveTreeData);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].tempKey, "tree_oak");
    EXPECT_EQ(back[0].pos, a.pos);
    EXPECT_EQ(back[0].index, 7);
}

TEST_F(SaveDataTest, ForeignRecordsKeepWhatFitsAndDropTheRest) {
    // The first record lacks y, which reads as 0, and its extra member is ignored. Records with a
    // numeric tempKey, no pos or a text coordinate are dropped, as are entries that are not
    // objects. The last one stays, since a bad index alone does not cost a record.
    GamePlayerPrefs::SetString("SaveBranchData", R"({"List":[
        {"tempKey":"branch0","pos":{"x":1,"z":2},"extra":[1,2]},
        {"tempKey":5,"pos":{"x":1,"y":0,"z":2}},
        {"tempKey":"branch1"},
        {"tempKey":"branch2","pos":{"x":"a","y":0,"z":2}},
        "garbage", 12, null,
        {"tempKey":"branch3","pos":{"x":-3,"y":9,"z":4},"index":"seven"}],
        "Other": true})");
    auto list = SKUtils::JsonLoadList<SaveData>("SaveBranchData");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].tempKey, "branch0");
    EXPECT_EQ(list[0].pos, glm::vec3(1, 0, 2));
    EXPECT_EQ(list[1].tempKey, "branch3");
    EXPECT_EQ(list[1].index, 0) << "a handle that is no number reads 0; handles are renewed at load";
    // Broken JSON, a bare array, a "List" that is no array and raw bytes must all load as an empty
    // list without throwing.
    for (const char* text : {"", "{", "[1,2]", R"({"List":{"a":1}})", "\x01\xff"}) {
        GamePlayerPrefs::SetString("SaveBranchData", text);
        EXPECT_TRUE(SKUtils::JsonLoadList<SaveData>("SaveBranchData").empty()) << text;
    }
}

}  // namespace
}  // namespace grove
