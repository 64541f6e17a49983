#pragma once
#include <chrono>
#include <string>

#include "../config/TableFixture.h"
#include "engine/core/Clock.h"
#include "engine/loop/EngineState.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/TimeManager.h"
#include "game/save/MoneyManager.h"

namespace grove::testing {

// Small task data for the rules of the task pages, the achievements and the calendar, on an open
// save: two daily tasks and three chests at 20, 40 and 60 points; weekly the same tasks; two
// levels of EarnGold, one of SpendGold and ReachLevel, a broken condition for the weapon series;
// three calendar days.
class TaskFixture : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        LoadData();
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        TableFixture::TearDown();
    }
    void LoadData() {
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
        const std::string tasks = R"([
            {"key": "TaskItem 0", "taskDailiesType": "CompleteOrders", "i_Condition": 2, "i_Award": 25},
            {"key": "TaskItem 1", "taskDailiesType": "HarvestMaterials", "i_Condition": 10, "i_Award": 20}])";
        const std::string boxes = R"([
            {"str_dataname": "box 0", "i_UnlockSlider": 20, "lis_Awards": [{"taskAwardType": "Diamond", "Count": 5}]},
            {"str_dataname": "box 1", "i_UnlockSlider": 40,
             "lis_Awards": [{"taskAwardType": "LargeNumber", "Count": 100}, {"taskAwardType": "Diamond", "Count": 2}]},
            {"str_dataname": "box 2", "i_UnlockSlider": 60, "lis_Awards": [{"taskAwardType": "LargeNumber", "Count": 300}]}])";
        SetAsset("TempTask", R"({"TaskDailies_TaskItemData": )" + tasks +
                                 R"(, "TaskWeekies_TaskItemData": )" + tasks +
                                 R"(, "TaskDailies_TaskBoxData": )" + boxes +
                                 R"(, "TaskWeekies_TaskBoxData": )" + boxes + "}");
        SetAsset("TempSignIn", R"({"lis_TaskAwardData": [
            {"str_dataname": "day 1", "lis_Awards": [{"taskAwardType": "LargeNumber", "Count": 200}]},
            {"str_dataname": "day 2", "lis_Awards": [{"taskAwardType": "Diamond", "Count": 3}]},
            {"str_dataname": "day 3", "lis_Awards": [{"taskAwardType": "LargeNumber", "Count": 50}]}]})");
        SetTable("AchievementsTemplate", {{"EarnGold:1", "", "5", "500"},
                                          {"EarnGold:2", "", "7", "5000"},
                                          {"SpendGold:1", "", "4", "300"},
                                          {"UpgradeEquipToLevel:1", "", "5", "two"},
                                          {"ReachLevel:1", "", "6", "3"}});
    }
    // A new app run on the same save.
    void Restart() {
        auto now = engine::Clock::Now();
        engine::PlayerPrefs::Close();
        engine::ResetEngineState();
        engine::Clock::Set(now);
        LoadData();
    }
    static void SetClock(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
        engine::Clock::Set(engine::Clock::FromLocal(y, mo, d, h, mi, s));
    }
    static int Diamonds() { return MoneyManager::Instance()->GetMoney(MoneyType::Diamond).i_Count; }
    static TimeManager& Timers() { return *TimeManager::Instance(); }
    // The stored due moment of a countdown.
    static std::string Due(const std::string& key) {
        auto list = nlohmann::json::parse(engine::PlayerPrefs::GetString(TimeManager::str_JsonKey, "{}"));
        for (auto& h : list.value("List", nlohmann::json::array()))
            if (h["key"] == key) return h["str_dataTime"];
        return "";
    }
};

}  // namespace grove::testing
