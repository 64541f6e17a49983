#pragma once
#include "../config/TableFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"

namespace grove::testing {

// Small tables for orders and levels, and an open save in the test's data folder.
// Materials: m2, m3, m4 priced 2, 3 and 4 gold a unit; one vehicle; levels 1 to 3.
class GoalsFixture : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        engine::PlayerPrefs::Open(dataDir);
        engine::Tweens::Install();
        SetTable("BranchTemplate", {{"m2", "branch2", "icon_m2", "", "10", "2"},
                                    {"m3", "branch3", "icon_m3", "", "10", "3"},
                                    {"m4", "branch4", "icon_m4", "", "10", "4"}});
        SetTable("FinishedTemplate",
                 {{"Finished_bike", "Vehicle_bike", "logo_bike", "car_bike", "1", "bike"}});
        SetTable("PlayerLevelTemplate", {{"1", "1", "6", "3", "1.6", "200", "", "", "0", "1", "0", "0"},
                                         {"2", "2", "7", "5", "1.8", "270", "", "", "0", "1", "0", "0"},
                                         {"3", "3", "8", "5", "2.0", "360", "", "", "0", "1", "0", "0"}});
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        TableFixture::TearDown();
    }
};

}  // namespace grove::testing
