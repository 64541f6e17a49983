/*
 * Checks that remote settings are read from a JSON file in the data folder and that a missing,
 * mistyped or unreadable value ends in the caller's default. The fixture points the data folder at
 * the test's own directory, where the tests write a good file or leave something unreadable in its
 * place. The last test starts the whole application component on such a broken file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "game/app/GameApplication.h"
#include "game/services/RemoteSettings.h"

namespace {

namespace fs = std::filesystem;
using grove::RemoteSettings;

class RemoteSettingsTest : public grove::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataFolder::Set(dataDir);
    }
    fs::path File() const { return dataDir / "remote.json"; }
    void Write(const std::string& text) { std::ofstream(File()) << text; }
};

TEST_F(RemoteSettingsTest, ValuesOfTheirKindAreReadAndEverythingElseGivesTheDefault) {
    Write(R"({"EnableBanner": true, "show_rewardVideoCD": 45, "big": 99999999999, "s": "x"})");
    EXPECT_TRUE(RemoteSettings::GetBool("EnableBanner", false));
    EXPECT_EQ(RemoteSettings::GetInt("show_rewardVideoCD", 30), 45);
    // 99999999999 is above 2147483647, the largest 32-bit int.
    EXPECT_EQ(RemoteSettings::GetInt("big", 30), 30) << "an int out of range is no int";
    EXPECT_EQ(RemoteSettings::GetInt("s", 30), 30);
    EXPECT_EQ(RemoteSettings::GetString("s", "d"), "x");
    EXPECT_TRUE(RemoteSettings::GetBool("missing", true));
}

// A folder where the file should be makes every read fail; that must not stop the start-up.
TEST_F(RemoteSettingsTest, AFileThatCannotBeReadMeansDefaultsWithAWarning) {
    struct Case {
        const char* name;
        // Puts the unreadable thing at the given path.
        void (*leave)(const fs::path&);
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
        {"no JSON", [](const fs::path& p) { std::ofstream(p) << "{ not json"; }},
        {"an array", [](const fs::path& p) { std::ofstream(p) << "[1, 2]"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a folder, which would keep the next one from writing a file at
        // that path.
        fs::remove_all(File());
        c.leave(File());
        RemoteSettings::Reload();
        // Cleared after the reload, so the warning must come from the read that follows.
        log.Clear();
        EXPECT_TRUE(RemoteSettings::GetBool("CanAdsByRemote", true));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "using defaults"));
    }
}

TEST_F(RemoteSettingsTest, TheFacadeStartsInFullWhenTheFileCannotBeRead) {
    fs::create_directories(File());
    // Starting from -1 means the 60 below can only have been set by the component's start.
    engine::Time::SetTargetFrameRate(-1);
    auto* app = engine::GameObject::Create("app")->AddComponent<grove::GameApplication>();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->CanAdsByRemote);
    EXPECT_FALSE(app->CanShowBannerRemote);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60) << "the rest of the start ran";
}

}  // namespace
