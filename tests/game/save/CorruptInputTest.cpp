// Damaged saves: whatever is on disk, the game's start-up reads what it can, logs the rest and
// never throws.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "EngineFixture.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtilsStore.h"
#include "game/base/TimeManager.h"
#include "game/rules/GameManager.h"
#include "game/save/Archives.h"
#include "game/save/LargeNumberController.h"
#include "game/save/MoneyManager.h"

namespace {

namespace fs = std::filesystem;
using namespace grove;

// Stands for any stored record of the other subsystems.
struct AnyRecord {
    std::string key;
    int count = 0;
};
// The default variant leaves a field that is absent from the JSON at its initial value instead of
// throwing. Fields of the wrong type still throw.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnyRecord, key, count)

const char* kJsonKeys[] = {"Gold",           "TimeManager_List", "SaveTreeData",
                           "SaveBranchData", "SaveDrawingData",  "TaskDatas",
                           "ClaimPanel",     "EquipList",        "UseingEquipList"};

class CorruptInputTest : public grove::testing::EngineFixture {
  protected:
    // Acts as a restart within one test: the engine state is reset first, then the same folder is
    // opened again, so what is read afterwards has to come from disk.
    void StartRun() {
        engine::ResetEngineState();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
    }
    // What the start of a run reads from the save, as far as this subsystem goes.
    void StartGame() {
        TimeManager::Instance();
        GameManager::Inst();
        gold = LargeNumberController::PlayerPrefsGet("Gold");
        diamonds = MoneyManager::Instance()->GetMoney(MoneyType::Diamond).i_Count;
        for (const char* key : kJsonKeys) SKUtils::JsonLoadList<AnyRecord>(key);
        StepFrames(3);
    }
    // Progress that is not JSON, and must come through every kind of damage.
    void WriteProgress() {
        Archives::AddArchiveCount(ArchivesType::PropCount, "branch3", 5, "null");
        Archives::AddArchiveCount(ArchivesType::PlayerLevel, 4, "null");
        MoneyManager::Instance()->Add(MoneyType::Diamond, 30, "");
    }
    // The diamonds are compared through the member that StartGame fills, so StartGame must run
    // before this.
    void ExpectProgress() {
        EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PropCount, "branch3", 0), 5);
        EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PlayerLevel, 1), 4);
        EXPECT_EQ(diamonds, 30);
    }
    Scientific gold;
    int diamonds = 0;
};

TEST_F(CorruptInputTest, GarbageInEveryJsonKeyIsLoggedAndTheRestIsKept) {
    // The texts fail in different ways: some are cut short or are not text at all, one nests 20000
    // brackets deep, and others are valid JSON of the wrong shape, such as a bare number or a
    // string where a list belongs.
    const std::string garbage[] = {
        "{\"List\":[{\"key\":",
        "\x01\x02\xff\xfe binary",
        "[[[[[[[[[[",
        std::string(20000, '['),
        "{\"List\":\"no\",\"scientificCounts\":{}}",
        "12345",
        "{\"List\":[1,2,3],\"scientificCounts\":[1,2,3,4,5,6,7,8,9,10,11,12]}",
        "null",
    };
    StartRun();
    // Written once, before the loop, so the same progress has to outlast all the rounds of damage.
    WriteProgress();
    for (const auto& text : garbage) {
        StartRun();
        for (const char* key : kJsonKeys) GamePlayerPrefs::SetString(key, text);
        // This second start makes the game meet the garbage as saved data. The log is cleared
        // after it, so the counts below cover StartGame alone.
        StartRun();
        log.Clear();
        ASSERT_NO_THROW(StartGame()) << text.substr(0, 40);
        ExpectProgress();
        // A gold value that cannot be read counts as zero.
        EXPECT_EQ(LargeNumberController::CompareTheSize(gold, 0), 0);
        // StartGame reads "Gold" twice, as a number and as a list, and still one report is
        // expected for each key.
        for (const char* key : kJsonKeys)
            EXPECT_EQ(log.Count("\"" + std::string(key) + "\" cannot be read"), 1)
                << key << " " << text.substr(0, 40);
    }
}

TEST_F(CorruptInputTest, ATruncatedStoreStartsFromWhatCanStillBeRead) {
    StartRun();
    WriteProgress();
    LargeNumberController::PlayerPrefsSet(LargeNumberController::ToScientificCountForTemp("1234567"), "Gold");
    StartRun();  // the backup taken here holds the progress above
    // The filler adds 80,000 characters of values after the backup was taken, so the file is much
    // larger than the progress needs before two thirds of it are cut off.
    for (int i = 0; i < 400; ++i)
        GamePlayerPrefs::SetString("filler" + std::to_string(i), std::string(200, 'x'));
    // The store is closed first so that the file is not cut underneath an open connection.
    engine::PlayerPrefs::Close();
    fs::path file = dataDir / "prefs.sqlite";
    auto size = fs::file_size(file);
    fs::resize_file(file, size / 3);

    // Cleared before StartRun, unlike in the garbage test, so that damage reported while the store
    // is opened is also seen.
    log.Clear();
    StartRun();
    ASSERT_NO_THROW(StartGame());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is damaged"));
    ExpectProgress();
    // 1234567 is 1.234567M, and the display cuts it to three decimals. Rounding would give 1.235M.
    EXPECT_EQ(LargeNumberController::ToText(gold), "1.234M");
}

TEST_F(CorruptInputTest, AnEmptyStoreFileIsAFreshInstall) {
    // Opening and closing the stream leaves a file of zero bytes. That must count as a first login
    // and not as damage.
    std::ofstream(dataDir / "prefs.sqlite").close();
    StartRun();
    ASSERT_NO_THROW(StartGame());
    EXPECT_EQ(GameManager::LoginTimes(), 1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "is damaged"));
}

TEST_F(CorruptInputTest, AFileOfJunkIsMovedAsideAndTheGameStartsFresh) {
    {
        // The inner scope closes the stream, so all bytes are written before StartRun opens the
        // file.
        std::ofstream out(dataDir / "prefs.sqlite", std::ios::binary);
        // A fixed formula gives the same junk on each run. Its first byte is 0, so the file cannot
        // begin with the header text of an SQLite database.
        for (int i = 0; i < 5000; ++i) out << static_cast<char>(i * 7919 % 251);
    }
    StartRun();
    ASSERT_NO_THROW(StartGame());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is damaged"));
    EXPECT_EQ(GameManager::LoginTimes(), 1);
}

}  // namespace
