/*
 * Checks what GameManager does at the start of an app run: it counts the login day, stores the
 * date, starts the countdowns, sends one analytics event and hands out the first weapons. Calling
 * GameManager::Inst() triggers that work once per run. StartRun() drops the engine state and
 * reopens the same data folder, so what a test sees afterwards was read back from storage. The
 * clock must therefore be moved before the Inst() call that should notice the new date.
 */
#include <sqlite3.h>

#include <map>

#include "AnalyticsLines.h"
#include "EngineFixture.h"
#include "engine/scene/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/TimeManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/EquipTemplate.h"
#include "game/rules/EquipManager.h"
#include "game/rules/GameManager.h"

namespace {

using engine::Clock;
using grove::GameManager;
using grove::TimeManager;
using grove::testing::AnalyticsLines;

class GameManagerTest : public grove::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartRun();
    }
    // A new app run on the same data folder.
    void StartRun() {
        // The reset comes first, so that the folder and the opened preferences belong to the new
        // state.
        engine::ResetEngineState();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
    }
    // Looks the countdown up in the stored JSON list and gives its due moment as text, or an empty
    // text if the key is not there. The list must be stored already, because nlohmann's parse
    // throws on text that is no JSON.
    std::string Due(const std::string& key) {
        auto list = nlohmann::json::parse(engine::PlayerPrefs::GetString("TimeManager_List"));
        for (auto& h : list["List"])
            if (h["key"] == key) return h["str_dataTime"];
        return "";
    }
    // Every stored key and value, as text.
    std::map<std::string, std::string> Store() {
        std::map<std::string, std::string> all;
        sqlite3* db = nullptr;
        // A second, read-only connection sees only what was committed to the file, so the snapshot
        // shows stored values and not those still held in memory.
        sqlite3_open_v2((dataDir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
        // The kind goes in front of the value, so an entry that changes its kind but keeps its
        // text still compares as different.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            all[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                std::to_string(sqlite3_column_int(stmt, 1)) + ":" +
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return all;
    }
};

TEST_F(GameManagerTest, AFreshInstallIsSetUpAndItsFirstDayCounted) {
    GameManager::Inst();
    EXPECT_EQ(GameManager::LoginTimes(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GA-LoginTimes"), 1);
    // This date has no leading zeros, unlike the countdown moments below.
    EXPECT_EQ(engine::PlayerPrefs::GetString("GA-LastLoginDate"), "2026-3-14");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GA-ChapterIndex"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GA-LevelIndex"), 1);
    EXPECT_TRUE(grove::GamePlayerPrefs::GetBool("SignInCanGet"));
    // 2026-03-14 is a Saturday.
    EXPECT_EQ(Due("TaskDailies"), "2026-03-15 00:00:00");
    // The week ends with the last second of Sunday, which is the day after this login.
    EXPECT_EQ(Due("TaskWeekies"), "2026-03-15 23:59:59");
    // The midnight at which the login day began, so this countdown is due from the start.
    EXPECT_EQ(Due("SignIn"), "2026-03-14 00:00:00");
    auto lines = AnalyticsLines(dataDir);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "LoginTimes-GameScene");
    EXPECT_EQ(lines[0]["parameters"]["data"], "1");
}

TEST_F(GameManagerTest, ASecondRunOnTheSameDayChangesNothing) {
    GameManager::Inst();
    auto before = Store();
    Clock::Advance(std::chrono::hours(5));
    StartRun();
    GameManager::Inst();
    // Comparing the whole store also catches a write to a key that no other test looks at.
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(GameManager::LoginTimes(), 1);
    EXPECT_EQ(AnalyticsLines(dataDir).size(), 1u);
}

TEST_F(GameManagerTest, TheNextDayCountsAgainWithoutAnotherEvent) {
    GameManager::Inst();
    Clock::Advance(std::chrono::hours(24));
    StartRun();
    GameManager::Inst();
    EXPECT_EQ(GameManager::LoginTimes(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("GA-LastLoginDate"), "2026-3-15");
    EXPECT_EQ(AnalyticsLines(dataDir).size(), 1u) << "the login event is once per install";
    EXPECT_EQ(Due("TaskDailies"), "2026-03-15 00:00:00") << "only a fresh install starts the countdowns";
}

// The date has changed by the time of the second Init(), so a count of 1 shows that the guard is
// per run and not per day.
TEST_F(GameManagerTest, InitRunsTheLoginOncePerRun) {
    GameManager::Inst();
    Clock::Advance(std::chrono::hours(24));
    GameManager::Inst().Init();
    EXPECT_EQ(GameManager::LoginTimes(), 1);
}

// The 31st plus one day has to roll over into February. 2026-01-31 is a Saturday, so the end of
// the week falls in the next month as well.
TEST_F(GameManagerTest, AFirstLoginOnTheLastDayOfAMonthEndsTheDayAtTheFirstOfTheNext) {
    Clock::Set(Clock::FromLocal(2026, 1, 31, 18, 30, 0));
    GameManager::Inst();
    EXPECT_EQ(Due("TaskDailies"), "2026-02-01 00:00:00");
    EXPECT_EQ(Due("TaskWeekies"), "2026-02-01 23:59:59");
    EXPECT_EQ(engine::PlayerPrefs::GetString("GA-LastLoginDate"), "2026-1-31");
}

// At 23:00 on a Sunday the week still has 59 minutes and 59 seconds left, and its deadline comes
// one second before the daily one.
TEST_F(GameManagerTest, AFirstLoginOnASundayEndsTheWeekThatSameDay) {
    Clock::Set(Clock::FromLocal(2026, 3, 22, 23, 0, 0));
    GameManager::Inst();
    EXPECT_EQ(Due("TaskWeekies"), "2026-03-22 23:59:59");
    EXPECT_EQ(Due("TaskDailies"), "2026-03-23 00:00:00");
}

TEST_F(GameManagerTest, TheSignInCountdownHasPassedAlready) {
    GameManager::Inst();
    // One frame lets the time manager compare the deadlines with the clock: SignIn was due at the
    // last midnight, TaskDailies is due at the next.
    StepFrames(1);
    EXPECT_TRUE(TimeManager::Instance()->GetComplete("SignIn"));
    EXPECT_FALSE(TimeManager::Instance()->GetComplete("TaskDailies"));
}

TEST_F(GameManagerTest, LevelAndChapterCounters) {
    // Both counters start at 1 and are used here without a call to Inst(): one added level gives
    // 2, two added chapters give 3.
    EXPECT_EQ(GameManager::Level(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GA-LevelIndex"), 1) << "reading writes the default";
    GameManager::AddLevel();
    GameManager::AddChapter();
    GameManager::AddChapter();
    EXPECT_EQ(GameManager::Level(), 2);
    EXPECT_EQ(GameManager::Chapter(), 3);
    EXPECT_FALSE(GameManager::IsTestFlight());
}

TEST_F(GameManagerTest, AClockMovedBackCountsNoDayTwiceAndADamagedDateIsSetToToday) {
    GameManager::Inst();
    Clock::Set(Clock::FromLocal(2026, 3, 12, 9, 0, 0));
    StartRun();
    GameManager::Inst();
    EXPECT_EQ(GameManager::LoginTimes(), 1) << "two days back";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TaskDailies-OpenTheGameTimes"), 1);
    // The run on the 12th must have left the stored date at the 14th. Had it written the 12th,
    // this day would be counted a second time.
    Clock::Set(Clock::FromLocal(2026, 3, 14, 20, 0, 0));
    StartRun();
    GameManager::Inst();
    EXPECT_EQ(GameManager::LoginTimes(), 1) << "the day that was counted";
    Clock::Set(Clock::FromLocal(2026, 3, 15, 9, 0, 0));
    StartRun();
    GameManager::Inst();
    EXPECT_EQ(GameManager::LoginTimes(), 2);

    // A date this far ahead would stop the counting for decades, so it is replaced by today
    // without counting a login.
    engine::PlayerPrefs::SetString("GA-LastLoginDate", "2091-1-1");
    StartRun();
    GameManager::Inst();
    EXPECT_EQ(GameManager::LoginTimes(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("GA-LastLoginDate"), "2026-3-15");
    EXPECT_TRUE(log.Contains("more than a year ahead"));
    engine::PlayerPrefs::SetString("GA-LastLoginDate", "yesterday");
    StartRun();
    GameManager::Inst();
    // The 15th was counted before, but without a readable date the login cannot know that and
    // counts it again: 2 becomes 3.
    EXPECT_EQ(GameManager::LoginTimes(), 3) << "a date that does not read counts as absent";
}

}  // namespace

namespace {

// The one equipment row the first login needs.
void WeaponTable() {
    // Register the row before GameManager::Inst(), which needs it to give out the weapons, and
    // again after each StartRun().
    engine::Resources::RegisterText(grove::ConfigManager::ResourcePath("EquipTemplate"),
                                    "Weapon_0%^%%^%%^%%^%%^%Weapon%^%equip_Weapon_0%^%type_Weapon%^%");
}

TEST_F(GameManagerTest, AFreshInstallStartsWithThreeWeaponsTheFirstWorn) {
    WeaponTable();
    GameManager::Inst();
    grove::EquipManager* equip = grove::EquipManager::Instance();
    auto weapons = equip->GetEquipByKey("Weapon_0");
    ASSERT_EQ(weapons.size(), 3u);
    for (const auto& d : weapons) {
        EXPECT_EQ(d->level, 1);
        EXPECT_EQ(d->quality, 0);
    }
    double worn = 0;
    ASSERT_TRUE(equip->GetUseingEquipItem(grove::EquipType::Weapon, worn));
    // All three weapons share one key, so only the instance ID tells which one is worn.
    EXPECT_EQ(worn, weapons[0]->instanceID);

    StartRun();
    WeaponTable();
    GameManager::Inst();
    EXPECT_EQ(grove::EquipManager::Instance()->GetEquipAll().size(), 3u) << "a later run gives nothing";
}

TEST_F(GameManagerTest, AFirstLoginThatStoppedHalfwayTopsUpToThreeWeapons) {
    // The process ended after the first weapon, before the login was counted.
    WeaponTable();
    grove::EquipManager::Instance()->AddEquip(grove::EquipTemplate::Tem(std::string("Weapon_0")), 1, 0, 1);
    StartRun();
    WeaponTable();
    // One weapon is stored but no login was counted, so this still runs as a first login. It may
    // add only the two that are missing, and only one of the three may be worn.
    GameManager::Inst();
    grove::EquipManager* equip = grove::EquipManager::Instance();
    EXPECT_EQ(equip->GetEquipByKey("Weapon_0").size(), 3u);
    EXPECT_EQ(equip->UseingCount(), 1);
}

}  // namespace
