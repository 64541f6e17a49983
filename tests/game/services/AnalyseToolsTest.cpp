/*
 * Checks how analytics events are named, limited to one send and written to a trace file.
 * AnalyseTools joins prefix and event into a name and marks once-only events in the preferences,
 * while OrbAnalyticsCustom sends design events and logs level progress. The tests read the trace
 * back as one JSON object per line, so line count and order are part of what they check. The trace
 * follows the data folder unless a file is set directly.
 */
#include <filesystem>

#include "AnalyticsLines.h"
#include "EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/AnalyseTools.h"
#include "game/services/DesktopAnalytics.h"
#include "game/services/OrbAnalyticsCustom.h"

namespace {

using grove::AnalyseTools;
using grove::AnalyticsParams;
using grove::testing::AnalyticsLines;

class AnalyseToolsTest : public grove::testing::EngineFixture {
  protected:
    // The trace goes to the data folder and the once-only marks go to the preferences, so both are
    // set up before anything is sent.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
    }
};

TEST_F(AnalyseToolsTest, EventNamesJoinPrefixAndEventWithAHyphenOnlyWhenThereIsAnEvent) {
    // Without an event the prefix stands alone as the name, with no trailing hyphen.
    AnalyseTools::Send("PlayerExp", AnalyticsParams{{"count", 3}}, false);
    AnalyseTools::Send("click", "setting", AnalyticsParams{{"chapter", 1}});
    auto lines = AnalyticsLines(dataDir);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "PlayerExp");
    EXPECT_EQ(lines[0]["parameters"]["count"], 3);
    EXPECT_EQ(lines[1]["event"], "click-setting");
    EXPECT_EQ(lines[1]["parameters"]["chapter"], 1);
}

TEST_F(AnalyseToolsTest, AOnceOnlyEventGoesOutOncePerInstallAndIsMarkedUnderItsName) {
    AnalyticsParams p{{"data", "1"}};
    AnalyseTools::Send("LoginTimes", "GameScene", p, true);
    AnalyseTools::Send("LoginTimes", "GameScene", p, true);
    // The mark is stored under the joined name with the value 1, so another event with the same
    // prefix is not blocked by it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LoginTimes-GameScene"), 1);
    // A restart of the app keeps the mark.
    engine::PlayerPrefs::Close();
    // The reopened store has to supply the mark from disk, which is what keeps the third send out
    // of the trace.
    engine::PlayerPrefs::Open(dataDir);
    AnalyseTools::Send("LoginTimes", "GameScene", p, true);
    auto lines = AnalyticsLines(dataDir);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "LoginTimes-GameScene");
    EXPECT_EQ(lines[0]["parameters"]["data"], "1");
}

TEST_F(AnalyseToolsTest, TheTextOnlyFormIsOnceOnlyByDefault) {
    AnalyseTools::Send("first", "open");
    AnalyseTools::Send("first", "open");
    // The explicit false turns off the limit that the short form applies by default, so both of
    // these go out: one line from above and two from here make three.
    AnalyseTools::Send("again", "open", false);
    AnalyseTools::Send("again", "open", false);
    auto lines = AnalyticsLines(dataDir);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "first-open");
    // With no parameters the member is left out, not written as an empty object.
    EXPECT_FALSE(lines[0].contains("parameters"));
    EXPECT_EQ(lines[2]["event"], "again-open");
}

TEST_F(AnalyseToolsTest, DesignEventsAndLevelHooksReadTheLevelAsANumber) {
    grove::OrbAnalyticsCustom::AnalyticsCustom("Guide", AnalyticsParams{{"key", "Guide"}});
    grove::OrbAnalyticsCustom::AnalyticsCustom("plain");
    auto lines = AnalyticsLines(dataDir);
    ASSERT_EQ(lines.size(), 2u);
    // Design events carry their own service name, which tells them apart from others in the shared
    // trace.
    EXPECT_EQ(lines[0]["service"], "design");
    EXPECT_EQ(lines[0]["parameters"]["key"], "Guide");
    EXPECT_FALSE(lines[1].contains("parameters"));

    // The level arrives in the first argument as text or as a number, and both forms are read.
    grove::OrbAnalyticsCustom::LevelStarted(AnalyticsParams("12"), AnalyticsParams());
    // 5000000000 does not fit in 32 bits. Completion accepts it, while the start hook below
    // refuses the same value as out of range.
    grove::OrbAnalyticsCustom::LevelComplete(AnalyticsParams(5000000000LL), AnalyticsParams());
    grove::OrbAnalyticsCustom::LevelFailed(AnalyticsParams("x3"), AnalyticsParams());
    grove::OrbAnalyticsCustom::LevelStarted(AnalyticsParams(5000000000LL), AnalyticsParams());
    EXPECT_TRUE(log.Contains("level started 12"));
    EXPECT_TRUE(log.Contains("level completed 5000000000"));
    // A level that is no number produces the warning alone, with no progress message.
    EXPECT_FALSE(log.Contains("level failed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the level \"x3\" is no number"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "out of range"));
}

// Events sent during a frame are on file once the frame ends.
struct EventSender : engine::Behaviour {
    ENGINE_CLONEABLE(EventSender)
    void Update() override {
        // Two sends in one Update show that the order within a frame is kept.
        grove::OrbAnalyticsCustom::AnalyticsCustom("first");
        grove::OrbAnalyticsCustom::AnalyticsCustom("second");
    }
};

TEST_F(AnalyseToolsTest, TheLinesOfAFrameAreOnFileWhenItEnds) {
    auto* sender = engine::GameObject::Create("sender")->AddComponent<EventSender>();
    StepFrames(1);
    // Switched off after its one frame, so later frames could not add more than the two expected
    // lines.
    sender->SetEnabled(false);
    auto lines = AnalyticsLines(dataDir);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "first");
    EXPECT_EQ(lines[1]["event"], "second");
}

// The trace file is kept open between lines: a line sent outside a frame must be on file at
// once, and a new data folder, or a file that cannot be written, must move the lines to where
// the path now points.
TEST_F(AnalyseToolsTest, LinesAreOnFileAtOnceAndFollowTheTraceFileWhereverItMoves) {
    grove::OrbAnalyticsCustom::AnalyticsCustom("one");
    ASSERT_EQ(AnalyticsLines(dataDir).size(), 1u) << "flushed with the line";
    std::filesystem::path other = dataDir / "other";
    // The folder must exist before the trace moves there, because a file in a folder that does not
    // exist cannot be opened, as the next step shows on purpose.
    std::filesystem::create_directories(other);
    engine::DataFolder::Set(other);
    grove::OrbAnalyticsCustom::AnalyticsCustom("two");
    // The folder "missing" is not created, so the append fails with a warning and the line "lost"
    // ends up in neither of the files read below.
    grove::DesktopAnalytics::SetFile((dataDir / "missing" / "trace.jsonl").string());
    grove::OrbAnalyticsCustom::AnalyticsCustom("lost");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot append"));
    // Returning to the first file appends to it: "one" is still there before "three".
    grove::DesktopAnalytics::SetFile((dataDir / "analytics.jsonl").string());
    grove::OrbAnalyticsCustom::AnalyticsCustom("three");
    auto first = AnalyticsLines(dataDir), second = AnalyticsLines(other);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]["event"], "one");
    EXPECT_EQ(first[1]["event"], "three");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["event"], "two");
}

TEST_F(AnalyseToolsTest, EventNamesReadBackFromTheTraceExactlyWhateverTheyHold) {
    // The names cover JSON's special characters, control characters, text beyond ASCII and the
    // empty name. The one with a null byte gives its length, 8, because building it from the
    // literal alone would stop at that byte.
    const std::vector<std::string> names = {"plain-name_1",
                                            "say \"hi\"",
                                            "back\\slash",
                                            "two\nlines",
                                            std::string("nul\0and\x1f", 8),
                                            "del\x7f",
                                            "完全消耗",
                                            ""};
    for (const std::string& name : names) grove::OrbAnalyticsCustom::AnalyticsCustom(name);
    auto lines = AnalyticsLines(dataDir);
    // A raw line break in a name would split its record in two, so this count also shows that the
    // break is escaped.
    ASSERT_EQ(lines.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(lines[i]["event"], names[i]) << i;
}

}  // namespace
