/*
 * Checks how settings, rewards and model lists are read from JSON assets, and how orders and
 * rewards are written to JSON and back. A test supplies asset text or table rows through the
 * fixture before it calls Instance, which returns the values read from them. Input that does not
 * fit is logged and costs only its own member or element, while the rest still loads over the
 * initial values. Orders refer to their vehicle by a table key.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "game/config/FinishedTemplate.h"
#include "game/config/GameSetting.h"
#include "game/config/TaskData.h"
#include "game/config/TempModels.h"
#include "game/config/TempSignIn.h"
#include "game/config/TempTask.h"
#include "game/rules/DataManager.h"

namespace grove {
namespace {

using testing::TableFixture;

class DataAssetTest : public TableFixture {};

TEST_F(DataAssetTest, AMissingAssetKeepsTheInitialValues) {
    auto& dm = DataManager::Instance();
    EXPECT_EQ(dm.objPath, ObjPath::ObjPath1);
    EXPECT_TRUE(dm.b_GetBranch);
    EXPECT_EQ(dm.mapSizeUnit, 60);
    EXPECT_EQ(dm.BranchRadius_Max, 5);
    EXPECT_EQ(dm.BranchRadius_Min, 4);
    EXPECT_EQ(dm.rang_TaskCount, glm::ivec2(3, 9));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Data asset \"data/DataManager\" is missing"));
    EXPECT_FLOAT_EQ(GameSetting::Instance().PlayerMoveUnit, 0.02f);
    EXPECT_EQ(GameSetting::Instance().randomBranch, 50);
}

TEST_F(DataAssetTest, MembersOfTheWrongKindAreLoggedAndSkipped) {
    // Mixes good and bad members: an enumeration by name, text where a number belongs, a fraction,
    // a vector written as an object, and a number in place of a boolean.
    SetAsset("DataManager", R"({"objPath": "ObjPath2", "mapSizeUnit": "wide", "BranchRadius_Max": 2.5,
                                "rang_TaskCount": {"x": 1, "y": 4}, "b_GetBranch": 1})");
    auto& dm = DataManager::Instance();
    EXPECT_EQ(dm.objPath, ObjPath::ObjPath2);
    EXPECT_EQ(dm.mapSizeUnit, 60);
    EXPECT_EQ(dm.BranchRadius_Max, 2.5f);
    EXPECT_EQ(dm.rang_TaskCount, glm::ivec2(1, 4));
    EXPECT_TRUE(dm.b_GetBranch);
    EXPECT_TRUE(log.Contains("DataManager.mapSizeUnit has the wrong kind of value"));
    // The flag was true to begin with, so the value alone proves nothing; this message shows that
    // the 1 was refused and not read as true.
    EXPECT_TRUE(log.Contains("DataManager.b_GetBranch has the wrong kind of value"));
}

TEST_F(DataAssetTest, AnAssetThatIsNoJsonObjectIsReported) {
    // Text cut off in the middle of an array. Broken JSON gets the same message as valid JSON that
    // is not an object, and the initial values stay.
    SetAsset("GameSetting", "[1, 2");
    EXPECT_EQ(GameSetting::Instance().BuffGaintScale, 2);
    EXPECT_TRUE(log.Contains("Data asset \"data/GameSetting\" is not a JSON object"));
}

TEST_F(DataAssetTest, RewardListsReadEnumerationsByNameOrNumber) {
    SetAsset("TempSignIn", R"({"lis_TaskAwardData": [
        {"str_dataname": "day 1", "lis_Awards": [
            {"taskAwardType": "LargeNumber", "Count": 200},
            {"taskAwardType": 2, "equipType": "Hat", "Count": 3},
            {"taskAwardType": "Treasure"},
            "not a reward"]},
        {"str_dataname": "day 2", "i_UnlockSlider": 40}]})");
    const auto& days = TempSignIn::Instance().lis_TaskAwardData;
    ASSERT_EQ(days.size(), 2u);
    const auto& awards = days[0].lis_Awards;
    ASSERT_EQ(awards.size(), 3u);  // the text element does not fit and is left out
    EXPECT_EQ(awards[0].taskAwardType, TaskAwardType::LargeNumber);
    EXPECT_EQ(awards[0].Count, 200);
    // The asset gives no d_Count, so it keeps its initial 3 and is not derived from the Count of
    // 200 on loading.
    EXPECT_EQ(awards[0].d_Count, 3);
    // Given as the number 2 in the asset, which stands for the same value as the name Drawing.
    EXPECT_EQ(awards[1].taskAwardType, TaskAwardType::Drawing);
    EXPECT_EQ(awards[1].equipType, EquipType::Hat);
    EXPECT_EQ(awards[2].taskAwardType, TaskAwardType::Diamond);  // an unknown name keeps the initial value
    EXPECT_EQ(awards[2].equipType, EquipType::Weapon);
    // The first day names no i_UnlockSlider and keeps 20; the second overrides it with 40.
    EXPECT_EQ(days[0].i_UnlockSlider, 20);
    EXPECT_EQ(days[1].i_UnlockSlider, 40);
    EXPECT_TRUE(log.Contains("TaskAwardData.taskAwardType has the wrong kind of value"));
    EXPECT_TRUE(log.Contains("AwardsData.lis_Awards holds an element that does not fit"));
}

TEST_F(DataAssetTest, AuthoringFillsKeepTheirNames) {
    auto& signIn = TempSignIn::Instance();
    // Creates the seven days itself and names them from 1.
    signIn.InitSigInData();
    ASSERT_EQ(signIn.lis_TaskAwardData.size(), 7u);
    EXPECT_EQ(signIn.lis_TaskAwardData[0].str_dataname, "day 1");
    EXPECT_EQ(signIn.lis_TaskAwardData[6].str_dataname, "day 7");
    auto& tasks = TempTask::Instance();
    // The task fill names only entries that already exist, so the lists get their sizes first.
    // Here the numbers start at 0, and each list counts on its own.
    tasks.TaskDailies_TaskItemData.resize(2);
    tasks.TaskWeekies_TaskItemData.resize(1);
    tasks.InitSigInData();
    EXPECT_EQ(tasks.TaskDailies_TaskItemData[1].key, "TaskItem 1");
    EXPECT_EQ(tasks.TaskWeekies_TaskItemData[0].key, "TaskItem 0");
}

TEST_F(DataAssetTest, ModelMapsKeepTheFirstEntry) {
    SetAsset("TempModels", R"({"lis_Models": [{"str_modelName": "tree_round", "mesh": "Meshes/a"},
                                              {"str_modelName": "tree_round", "mesh": "Meshes/b"}],
                              "lis_DrawTextureDatas": [{"equipType": "Hat", "texture": "Textures/hat"}]})");
    auto& models = TempModels::Instance();
    // Both entries share one name. The later one is ignored rather than overwriting the first.
    EXPECT_EQ(models.dic_Models.at("tree_round"), "Meshes/a");
    EXPECT_EQ(models.dic_DrawTextureDatas.at(EquipType::Hat), "Textures/hat");
}

TEST_F(DataAssetTest, OrdersRoundTripInTheirStoredForm) {
    TaskData task;
    task.tempKey = "Finished_bike";
    task.b_Special = true;
    task.lis_PropCountData = {{7, "branch3"}, {5, "branch0"}};
    nlohmann::json j = task;
    // Member order does not matter in this comparison, but the order of the array elements does.
    EXPECT_EQ(j, nlohmann::json::parse(R"({"tempKey": "Finished_bike", "b_Special": true,
        "lis_PropCountData": [{"i_Count": 7, "tempKey": "branch3"}, {"i_Count": 5, "tempKey": "branch0"}]})"));
    auto back = j.get<TaskData>();
    EXPECT_EQ(back.tempKey, "Finished_bike");
    ASSERT_EQ(back.lis_PropCountData.size(), 2u);
    EXPECT_EQ(back.lis_PropCountData[1].i_Count, 5);
    // A value that is not an object throws instead of giving an empty order, so code that loads
    // stored orders has to expect an exception.
    EXPECT_THROW(nlohmann::json(3).get<TaskData>(), nlohmann::json::exception);
}

TEST_F(DataAssetTest, StoredRewardsLeaveOutTheComputedAmount) {
    TaskAwardData award;
    award.taskAwardType = TaskAwardType::LargeNumber;
    award.Count = 1000;
    // Set to something other than the initial 3 to show that it is lost: it is not written, and
    // reading back gives 3, not 500.
    award.d_Count = 500;
    nlohmann::json j = award;
    EXPECT_FALSE(j.contains("d_Count"));
    // Enumerations are stored as numbers although assets may name them. Renumbering their values
    // would change what existing saves mean.
    EXPECT_EQ(j["taskAwardType"], 1);
    EXPECT_EQ(j["equipType"], 6);
    EXPECT_EQ(j.get<TaskAwardData>().d_Count, 3);
}

TEST_F(DataAssetTest, TheVehicleOfAnOrderFollowsItsKey) {
    // The first column is the key that orders refer to, and the last is the finish type.
    SetTable("FinishedTemplate", {{"bike", "p", "l", "i", "1", "bike"}, {"van", "p", "l", "i", "3", "car"}});
    TaskData task;
    task.tempKey = "bike";
    ASSERT_NE(task.FinishedTemp(), nullptr);
    EXPECT_EQ(task.FinishedTemp()->finishType, FinishType::bike);
    // Changing only the key must lead to the other row on the next call, so a row found earlier
    // may not be handed out for a new key.
    task.tempKey = "van";
    EXPECT_EQ(task.FinishedTemp()->key, "van");
    // Works in the other direction: setting the row writes its key into the order.
    task.SetFinishedTemp(FinishedTemplate::Tem("bike"));
    EXPECT_EQ(task.tempKey, "bike");
    task.tempKey = "nothing";
    // An unknown key gives null, so callers have to check before using the row.
    EXPECT_EQ(task.FinishedTemp(), nullptr);
}

}  // namespace
}  // namespace grove
