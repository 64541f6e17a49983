// The saved game seen by a player when something is wrong around it: damage repaired at start,
// a folder that cannot be written, the game's own tables broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameBoot.h"
#include "content/GameRun.h"
#include "engine/loop/EngineState.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigManager.h"
#include "game/ui/SaveNoticePanel.h"

namespace {

namespace fs = std::filesystem;
using grove::SaveNoticePanel;

class SaveSafetyTest : public grove::testing::GameBoot {
  protected:
    // Plays the game scene a few seconds: trees grow, orders are dealt and saved.
    void Play(double seconds = 3) {
        engine::SceneManager::LoadScene("GameScene");
        engine::SceneManager::ProcessPending();
        AdvanceSeconds(seconds);
        ASSERT_EQ(ActiveScene(), "GameScene");
    }
    // Ends the game and starts the process state afresh on the same folder, as a relaunch would.
    void Relaunch(const fs::path& folder) {
        engine::PlayerPrefs::Close();
        engine::ResetEngineState();
        engine::Resources::Clear();
        engine::DataFolder::Set(folder);
        engine::PlayerPrefs::Open(folder);
        engine::Resources::SetAssetsRoot(assets);
        engine::Tweens::Install();
        engine::Physics::Install();
        engine::EventSystem::Install();
        grove::content::RegisterAll();
    }
    std::string NoticeTitle() const {
        SaveNoticePanel* panel = SaveNoticePanel::Current();
        return panel && panel->tx_Title ? panel->tx_Title->text : "";
    }
    fs::path assets = std::getenv("GROVE_ASSETS_DIR") ? std::getenv("GROVE_ASSETS_DIR") : "assets";
};

TEST_F(SaveSafetyTest, ARepairedSaveIsShownToThePlayerOnce) {
    Play();
    Relaunch(dataDir);  // the backup now holds the game
    Play(0.5);
    engine::PlayerPrefs::Close();
    std::ofstream(dataDir / "prefs.sqlite", std::ios::trunc).close();
    fs::remove(dataDir / "prefs.sqlite-wal");
    fs::remove(dataDir / "prefs.sqlite-shm");
    Relaunch(dataDir);
    Play(1);
    EXPECT_EQ(NoticeTitle(), "Saved game repaired");
    EXPECT_NE(SaveNoticePanel::Current()->tx_Message->text.find("prefs.sqlite.bak1"), std::string::npos);
    SaveNoticePanel::Current()->OnClickOk();
    AdvanceSeconds(0.5);
    EXPECT_EQ(SaveNoticePanel::Current(), nullptr) << "OK closes it, and it does not come back";
}

TEST_F(SaveSafetyTest, AFolderThatCannotBeWrittenIsShownAndARetryPutsTheSessionOnDisk) {
    fs::path folder = dataDir / "save";
    std::ofstream(folder) << "a file where the folder should be";
    Relaunch(folder);
    Play();
    EXPECT_EQ(NoticeTitle(), "Progress is not being saved");
    ASSERT_TRUE(SaveNoticePanel::Current()->btn_Retry->gameObject()->activeSelf());

    SaveNoticePanel::Current()->OnClickRetry();
    EXPECT_EQ(NoticeTitle(), "Progress is not being saved") << "still a file in the way";
    fs::remove(folder);
    fs::create_directories(folder);
    SaveNoticePanel::Current()->OnClickRetry();
    EXPECT_EQ(NoticeTitle(), "Progress is saved again");
    auto session = engine::PlayerPrefs::Entries();
    ASSERT_FALSE(session.empty());
    engine::PlayerPrefs::Close();
    auto onDisk = engine::PrefsDatabase::OpenFile(folder / "prefs.sqlite", {.backups = 0});
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->Entries(), session);
}

// With the tree table empty the game would drop every saved tree as of an unknown kind and
// replace the saved orders.
TEST_F(SaveSafetyTest, BrokenTablesLeaveTheSaveAsItIsAndSaySo) {
    Play(5);
    engine::PlayerPrefs::Close();
    auto before = engine::PrefsDatabase::OpenFile(dataDir / "prefs.sqlite", {.backups = 0})->Entries();
    ASSERT_FALSE(before.empty());

    fs::path broken = dataDir / "assets";
    fs::copy(assets, broken, fs::copy_options::recursive);
    std::ofstream(broken / "tables" / "TreeTemplate.txt", std::ios::trunc).close();
    assets = broken;
    Relaunch(dataDir);
    grove::content::GuardAgainstBrokenTables();
    EXPECT_TRUE(grove::content::TablesBroken());
    Play(5);
    EXPECT_EQ(NoticeTitle(), "The game's files are damaged");
    EXPECT_NE(SaveNoticePanel::Current()->tx_Message->text.find("TreeTemplate"), std::string::npos);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tables failed to load (TreeTemplate)"));
    engine::PlayerPrefs::Close();
    auto after = engine::PrefsDatabase::OpenFile(dataDir / "prefs.sqlite", {.backups = 0})->Entries();
    EXPECT_EQ(after, before);
}

}  // namespace
