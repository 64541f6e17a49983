/*
 * Covers three ways of keeping data: records and lists as JSON text under a prefs key, files in a
 * folder, and a list saver that reuses text from earlier saves. The JSON tests store a small
 * Entry, load it back and then feed in damaged text, which must cost the unreadable entries and no
 * more. The file tests work on real files in the fixture's data directory. The saver is compared
 * with a plain JsonSave of the same list after each kind of change.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/SKUtilsStore.h"
#include "game/save/FileManager.h"

namespace {

using grove::GamePlayerPrefs;
namespace SKUtils = grove::SKUtils;

struct Entry {
    std::string name;
    int count = 0;
    double weight = 0;
    bool operator==(const Entry&) const = default;
};
// With the WITH_DEFAULT form a missing member takes its value from a default Entry, while a member
// of the wrong type makes the conversion throw. The damaged lists below rely on both.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Entry, name, count, weight)

class JsonStoreTest : public grove::testing::EngineFixture {};

TEST_F(JsonStoreTest, AListKeepsItsOrderAndContentsInsideList) {
    // The names are out of order, so a load that sorted them would fail, and the weights need
    // exact number text to come back equal.
    std::vector<Entry> list = {{"b", 2, 0.1}, {"a", 1, 1e300}, {"c", -3, 1.0 / 3.0}};
    SKUtils::JsonSave("L", list);
    auto j = nlohmann::json::parse(engine::PlayerPrefs::GetString("L"));
    // The stored text is an object with the single member "List", not a bare array; the loader
    // expects the same wrapping.
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j.size(), 1u);
    EXPECT_TRUE(j["List"].is_array());
    auto back = SKUtils::JsonLoadList<Entry>("L");
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].name, list[i].name);
        EXPECT_EQ(back[i].count, list[i].count);
        EXPECT_EQ(back[i].weight, list[i].weight) << "doubles read back unchanged";
    }
}

TEST_F(JsonStoreTest, MissingKeysGiveNothingAndAreCreatedEmpty) {
    EXPECT_TRUE(SKUtils::JsonLoadList<Entry>("L").empty());
    EXPECT_TRUE(GamePlayerPrefs::HasKey("L"));
    // The default "unset" tells an existing key with empty text from a missing one: just the
    // former gives "".
    EXPECT_EQ(engine::PlayerPrefs::GetString("L", "unset"), "");
    EXPECT_FALSE(SKUtils::JsonLoad<Entry>("R").has_value());
    EXPECT_TRUE(GamePlayerPrefs::HasKey("R"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "cannot be read")) << "empty text is not an error";
}

TEST_F(JsonStoreTest, ARecordRoundTripsAndRemoveJsonDeletesIt) {
    SKUtils::JsonSave("R", Entry{"金", 7, 2.5});
    auto r = SKUtils::JsonLoad<Entry>("R");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "金");
    EXPECT_EQ(r->count, 7);
    SKUtils::RemoveJson("R");
    EXPECT_FALSE(GamePlayerPrefs::HasKey("R"));
}

TEST_F(JsonStoreTest, UnreadableStoredTextCountsAsAbsentIsLoggedOnceAndNeverThrows) {
    // In the case that keeps 2, the first and last entries read, the last with its count left at
    // the default. A number as name, text as count and a bare string are each dropped without
    // taking their neighbours along.
    struct Case {
        const char* text;
        size_t kept;  // entries that still read
    } cases[] = {
        {"{\"List\":[{\"name\":\"a\"", 0},
        {"not json at all", 0},
        {"[1,2,3]", 0},
        {"{\"List\":5}", 0},
        {"{\"List\":null}", 0},
        {"{}", 0},
        {"{\"List\":[{\"name\":\"a\",\"count\":1},{\"name\":7},{\"count\":\"x\"},\"text\",{\"name\":\"b\"}]}",
         2},
        {"\xff\xfe garbage", 0},
    };
    for (const auto& c : cases) {
        log.Clear();
        GamePlayerPrefs::SetString("L", c.text);
        std::vector<Entry> list;
        EXPECT_NO_THROW(list = SKUtils::JsonLoadList<Entry>("L")) << c.text;
        EXPECT_EQ(list.size(), c.kept) << c.text;
        // Loaded a second time so that the count below covers a repeated read of the same bad
        // text.
        EXPECT_NO_THROW(SKUtils::JsonLoadList<Entry>("L"));
        EXPECT_LE(log.Count("\"L\" cannot be read"), 1) << c.text;
        // The same text read as a single record may or may not give a value; what is checked is
        // that nothing is thrown.
        EXPECT_NO_THROW(SKUtils::JsonLoad<Entry>("L")) << c.text;
    }
    // A list that loses just some of its entries must say so in the log, with the numbers.
    GamePlayerPrefs::SetString("L", "{\"List\":[{\"name\":\"a\"},{\"name\":7}]}");
    log.Clear();
    auto list = SKUtils::JsonLoadList<Entry>("L");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "a");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "1 of 2 entries"));
}

TEST_F(JsonStoreTest, JsonTryGetDataConvertsTheMembersTextOrFallsBack) {
    auto j =
        nlohmann::json::parse(R"({"i":"12","n":12,"f":"2.5","b":"true","s":"text","z":null,"bad":"x1"})");
    EXPECT_EQ(SKUtils::JsonTryGetData<int>(j, "i", -1), 12);
    EXPECT_EQ(SKUtils::JsonTryGetData<int>(j, "n", -1), 12);
    EXPECT_EQ(SKUtils::JsonTryGetData<double>(j, "f", -1), 2.5);
    EXPECT_TRUE(SKUtils::JsonTryGetData<bool>(j, "b", false));
    EXPECT_EQ(SKUtils::JsonTryGetData<std::string>(j, "s", "fallback"), "text");
    // A null member counts as present and gives the type's zero value, not the fallback -1.
    EXPECT_EQ(SKUtils::JsonTryGetData<int>(j, "z", -1), 0);
    EXPECT_EQ(SKUtils::JsonTryGetData<int>(j, "bad", -1), -1);
    EXPECT_EQ(SKUtils::JsonTryGetData<int>(j, "missing", -1), -1);
    // 300 is above the uint8_t maximum of 255, so the fallback 7 is used; a plain cast would wrap
    // to 44.
    EXPECT_EQ(SKUtils::JsonTryGetData<uint8_t>(nlohmann::json{{"big", "300"}}, "big", 7), 7);
    EXPECT_EQ(SKUtils::JsonTryGetData<int>(nlohmann::json::array(), "i", -1), -1);
}

class FileManagerTest : public grove::testing::EngineFixture {};

TEST_F(FileManagerTest, FilesRoundTripAndLoadFileCreatesWhenAsked) {
    std::string folder = (dataDir / "json").string();
    // With a folder alone CreateFile makes the directory, and doing it again just warns. With a
    // name and text it writes a file, adding the ".json" itself.
    grove::FileManager::CreateFile(folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    grove::FileManager::CreateFile(folder);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "文件夹已存在"));

    EXPECT_TRUE(grove::FileManager::CreateFile(folder, "a", "{\"x\":1}"));
    EXPECT_EQ(grove::FileManager::LoadFile(folder, "a", false), "{\"x\":1}");
    // This must come before the load with true, which creates b.json as an empty file and would
    // turn the missing file into an existing one.
    EXPECT_FALSE(grove::FileManager::LoadFile(folder, "b", false).has_value());
    EXPECT_EQ(grove::FileManager::LoadFile(folder, "b", true), "");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "b.json"));
    grove::FileManager::DeleteFile(folder, "a");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / "a.json"));
}

TEST_F(FileManagerTest, NamesThatLeaveTheFolderAreRefused) {
    std::string folder = (dataDir / "json").string();
    grove::FileManager::CreateFile(folder);
    // The file really exists, so "../outside" plus the extension would find it. Without it a
    // refused name could not be told from a missing file, and the delete below would have nothing
    // to remove.
    std::ofstream(dataDir / "outside.json") << "secret";
    for (const char* name : {"../outside", "..", "sub/file", "/etc/passwd", "a\\b", ""}) {
        EXPECT_FALSE(grove::FileManager::LoadFile(folder, name, false).has_value()) << name;
        EXPECT_FALSE(grove::FileManager::CreateFile(folder, name, "x")) << name;
        grove::FileManager::DeleteFile(folder, name);
        EXPECT_FALSE(grove::FileManager::LoadImageByte(folder, name).has_value()) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(dataDir / "outside.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused the file name"));
}

TEST_F(FileManagerTest, ImageBytesAreReadWhole) {
    // The length is given because the data ends in zero bytes, at which a plain literal would be
    // cut off. The file is opened as binary so that the line endings inside are not translated.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0", 10);
    std::ofstream(dataDir / "pic.png", std::ios::binary) << bytes;
    auto read = grove::FileManager::LoadImageByte(dataDir.string(), "pic");
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
    EXPECT_FALSE(grove::FileManager::LoadImageByte(dataDir.string(), "none").has_value());
}

// The saver keeps each record's text: after every kind of change the list's text must be exactly
// the one JsonSave makes from scratch.
TEST_F(JsonStoreTest, TheListSaverWritesWhatJsonSaveWritesThroughEveryChange) {
    // One saver lives through all the steps, so each save starts from the text kept by the one
    // before; a new saver per step would not test the reuse.
    SKUtils::ListSaver<Entry> saver;
    std::vector<Entry> list;
    int next = 0;
    // Each entry gets its own name and count, so a record's text used in the wrong place shows up
    // in the comparison.
    auto add = [&] { list.push_back({"e" + std::to_string(next), next, next * 0.1}), ++next; };
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        saver.Save("cached", list);
        SKUtils::JsonSave("plain", list);
        EXPECT_EQ(engine::PlayerPrefs::GetString("cached"), engine::PlayerPrefs::GetString("plain"));
    };
    check("empty");
    for (int i = 0; i < 40; ++i) add();
    check("grown");
    list.erase(list.begin() + 3);
    check("one gone");
    // Several edits between two saves: five entries go from the middle and one from the front, and
    // one is added at the end, so the kept records move by different distances.
    list.erase(list.begin() + 10, list.begin() + 15);
    list.erase(list.begin());
    add();
    check("several gone, one added");
    list[7].count = -1;
    list[8].name = "changed";
    check("changed in place");
    // JSON has no NaN and the library writes it as null; the saver must produce the same text for
    // it.
    list.insert(list.begin() + 2, Entry{"inserted", 1, std::nan("")});
    check("inserted, a number JSON cannot hold");
    // Removes 24 neighbouring entries at once and leaves 11, so the next surviving record is far
    // from its old place.
    list.erase(list.begin() + 1, list.begin() + 25);
    check("more gone than the saver looks past");
    // After a reversal no common shift lines up the old records with the new ones, so matching by
    // position alone would write the wrong text.
    std::reverse(list.begin(), list.end());
    check("reordered");
    list.clear();
    check("emptied");
}

}  // namespace
