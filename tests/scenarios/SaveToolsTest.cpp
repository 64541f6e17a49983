/*
 * Runs the save export, import, backup listing and restore tools on real folders under dataDir. A
 * test writes small saves through the PlayerPrefs store, calls a tool on the folder, then opens
 * the store again to compare what it holds. The store is shared by the whole process, so the
 * helpers open and close it around their own work, and no test holds it open while a tool runs.
 * Results come back as 0 or 1 plus the text collected in out and err.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "content/SaveTools.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using grove::testing::EngineFixture;

class SaveToolsTest : public EngineFixture {
  protected:
    // The restore test ends with the store still open on its folder, so it is closed here before
    // the base fixture cleans up.
    void TearDown() override {
        engine::PlayerPrefs::Close();
        EngineFixture::TearDown();
    }
    // A save in `dir` holding `values` (a fresh open of a store that has rows takes a backup).
    static void Play(const fs::path& dir, const std::vector<std::pair<std::string, int>>& values) {
        engine::PlayerPrefs::Open(dir);
        for (const auto& [key, value] : values) engine::PlayerPrefs::SetInt(key, value);
        // Each save also gets a text value, so an export has to carry strings as well as whole
        // numbers.
        engine::PlayerPrefs::SetString("Gold", R"({"List":[5,0,0,0,0,0,0,0,0,0,0,0]})");
        engine::PlayerPrefs::Close();
    }
    static std::vector<std::pair<std::string, engine::PrefValue>> Values(const fs::path& dir) {
        // Reading a save is an open too, so on a store with rows it takes another backup. The
        // backup test reads the level only at its end for that reason: an earlier call would shift
        // the numbers.
        engine::PlayerPrefs::Open(dir);
        auto entries = engine::PlayerPrefs::Entries();
        engine::PlayerPrefs::Close();
        return entries;
    }
    // Without text only the path is returned and no file is made, which is how the export test
    // gets a target that does not exist yet.
    fs::path File(const std::string& name, const std::string& text = {}) {
        fs::path file = dataDir / name;
        if (!text.empty()) std::ofstream(file) << text;
        return file;
    }
    std::ostringstream out, err;
};

TEST_F(SaveToolsTest, AnExportImportedIntoAnotherFolderHoldsEveryValue) {
    fs::path a = dataDir / "a", b = dataDir / "b";
    Play(a, {{"PlayerLevel", 7}, {"Currency_Diamond", 40}, {"PropCount-branch0", 3}});
    // This save has another level and a key that the first one lacks. The comparison at the end
    // holds only if the import replaces everything: level 2 becomes 7 and "other" disappears.
    Play(b, {{"PlayerLevel", 2}, {"other", 1}});
    fs::path file = File("save.json");
    ASSERT_EQ(grove::content::ExportSave(a, file, out, err), 0) << err.str();
    ASSERT_EQ(grove::content::ImportSave(b, file, out, err), 0) << err.str();
    EXPECT_EQ(Values(b), Values(a));
    EXPECT_NE(out.str().find("the save before is kept in"), std::string::npos);
}

TEST_F(SaveToolsTest, ABadImportLeavesTheSaveAsItWas) {
    fs::path dir = dataDir / "save";
    Play(dir, {{"PlayerLevel", 7}});
    auto before = Values(dir);
    const std::pair<const char*, const char*> files[] = {
        {R"({"format": "grove-save", "version": 1, "values": [{"key": "PlayerLevel", "kin)",
         "no complete JSON"},
        {R"({"format": "grove-save", "version": 9, "values": []})", "version 9"},
        {R"({"format": "grove-save", "version": 1, "values": [{"key": "PlayerLevel", "kind": "text", "value": "x"}]})",
         "whole number"},
        {R"({"format": "grove-save", "version": 1, "values": [{"key": "PlayerLevel", "kind": "int", "value": 0}]})",
         "a level is 1 or more"},
        {R"({"format": "grove-save", "version": 1, "values": [{"key": "Currency_Diamond", "kind": "int", "value": -5}]})",
         "diamonds"},
        {R"({"format": "grove-save", "version": 1, "values": [{"key": "PropCount-branch0", "kind": "int", "value": -1}]})",
         "never negative"},
    };
    for (const auto& [text, why] : files) {
        // The stream keeps growing over calls, so it is emptied to stop the previous file's
        // message from satisfying these searches.
        err.str("");
        EXPECT_EQ(grove::content::ImportSave(dir, File("bad.json", text), out, err), 1) << text;
        EXPECT_NE(err.str().find(why), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("the save is unchanged"), std::string::npos);
        EXPECT_EQ(Values(dir), before);
    }
    EXPECT_EQ(grove::content::ImportSave(dir, dataDir / "missing.json", out, err), 1);
    EXPECT_EQ(Values(dir), before);
}

TEST_F(SaveToolsTest, BackupsAreListedNewestFirstAndOneOfThemCanBeRestored) {
    fs::path dir = dataDir / "save";
    Play(dir, {{"PlayerLevel", 3}});
    Play(dir, {{"PlayerLevel", 9}});  // this open took a backup of level 3
    ASSERT_EQ(grove::content::ListBackups(dir, out, err), 0);
    EXPECT_NE(out.str().find("1  "), std::string::npos);
    EXPECT_NE(out.str().find("prefs.sqlite.bak1"), std::string::npos) << out.str();
    // Numbering starts at 1, so 99 and 0 both fail. Both run before the good restore and must
    // leave backup 1 usable for it.
    EXPECT_EQ(grove::content::RestoreBackup(dir, 99, out, err), 1);
    EXPECT_NE(err.str().find("There is no backup 99"), std::string::npos);
    EXPECT_EQ(grove::content::RestoreBackup(dir, 0, out, err), 1);
    ASSERT_EQ(grove::content::RestoreBackup(dir, 1, out, err), 0) << err.str();
    engine::PlayerPrefs::Open(dir);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerLevel", 0), 3);
}

}  // namespace
