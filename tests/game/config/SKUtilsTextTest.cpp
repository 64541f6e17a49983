/*
 * Runs the SKUtils text helpers against a small string table held in memory: random variants,
 * lookups, filled formats, texts put on widgets, and seconds or amounts shortened for display.
 * SetUp registers that table and the language before a test asks for its first text, so the
 * expected strings are built from its rows. Resources are cleared on both sides of a test so that
 * its table does not reach the next one.
 */
#include "game/config/SKUtilsText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigManager.h"
#include "game/services/OrbUtils.h"

namespace grove {
namespace {

class SKUtilsTextTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::Clear();
        OrbUtils::SetLanguage("english");
        // Rows are separated by "%-%" and the key from its text by "%^%". The doubled backslash
        // puts a backslash and an "n" in the table, and the lookup has to turn the two into a line
        // break.
        engine::Resources::RegisterText(
            ConfigManager::ResourcePath("StringTemplate"),
            "@time_d_h%^%{0}d {1}h%-%@time_h_m%^%{0}h {1}m%-%@time_m_s%^%{0}m {1}s%-%"
            "@time_s%^%{0}s%-%@hello%^%Hi|||Hello|||Hey%-%@lines%^%a\\nb%-%"
            "@Level%^%Unlocks at Lv.{0}%-%@bad%^%{0:D2} left");
    }
    void TearDown() override {
        engine::Resources::Clear();
        OrbUtils::SetLanguage("");
        EngineFixture::TearDown();
    }
};

TEST_F(SKUtilsTextTest, RandomStringPicksEachVariantAlike) {
    EXPECT_EQ(SKUtils::RandomString("plain", true), "plain");
    EXPECT_EQ(SKUtils::RandomString("a|||b", false), "a|||b");
    std::map<std::string, int> seen;
    // A fair pick gives each variant 1000 of 3000 draws with a standard deviation of about 26, so
    // a tolerance of 120 almost never fails by chance yet catches a real bias.
    for (int i = 0; i < 3000; ++i) ++seen[SKUtils::RandomString("a|||b|||c", true)];
    ASSERT_EQ(seen.size(), 3u);
    for (auto& [variant, n] : seen) EXPECT_NEAR(n, 1000, 120) << variant;
}

TEST_F(SKUtilsTextTest, TextsFromTheTable) {
    EXPECT_EQ(SKUtils::TextFromTemp("@lines", false), "a\nb");
    EXPECT_EQ(SKUtils::TextFromTemp("@missing", false), "@missing");
    std::string hello = SKUtils::TextFromTemp("@hello", true);
    EXPECT_TRUE(hello == "Hi" || hello == "Hello" || hello == "Hey") << hello;
    EXPECT_EQ(SKUtils::TextTempFormat("@Level", 12), "Unlocks at Lv.12");
    EXPECT_EQ(SKUtils::TextTempFormat("@missing", 12), "@missing");
    // A format the formatter cannot read is shown as it is, never thrown.
    EXPECT_EQ(SKUtils::TextTempFormat("@bad", 3), "{0:D2} left");
    // One argument cannot fill {1}, so the whole format comes back, with {0} unfilled too.
    EXPECT_EQ(SKUtils::Format("{0} of {1}", 3), "{0} of {1}");
}

TEST_F(SKUtilsTextTest, TextsOnWidgets) {
    auto* labelled = engine::GameObject::Create("label");
    auto* text = labelled->AddComponent<engine::Text>();
    auto* bare = engine::GameObject::Create("bare");

    SKUtils::SetTextFromTemp(labelled, "@lines", false);
    EXPECT_EQ(text->text, "a\nb");
    SKUtils::SetTextFromTemp(labelled, "@missing", false);  // the object form leaves the text alone
    EXPECT_EQ(text->text, "a\nb");
    SKUtils::SetTextFromTemp(text, "@missing", false);  // the widget form shows the key
    EXPECT_EQ(text->text, "@missing");
    SKUtils::SetText(labelled, "x\\ny", false);
    EXPECT_EQ(text->text, "x\ny");
    SKUtils::SetTextTempFormat(text, "@Level", 7);
    EXPECT_EQ(text->text, "Unlocks at Lv.7");
    SKUtils::SetTimeText(text, 61);
    EXPECT_EQ(text->text, "01:01");
    // With a format, 61 seconds goes through the "@time_m_s" row to give "1m 1s", which then fills
    // {0}. Without one the fixed "01:01" form is used.
    SKUtils::SetTimeText(text, "{0} left", 61);
    EXPECT_EQ(text->text, "1m 1s left");
    SKUtils::SetNumberText(text, 1500, "");
    EXPECT_EQ(text->text, "1.5K");
    // An object without a Text and a null widget are both accepted quietly, and no Text component
    // is added on the way.
    SKUtils::SetText(bare, "ignored", false);
    SKUtils::SetTextFromTemp(bare, "@lines", false);
    SKUtils::SetTextTempFormat(nullptr, "@Level", 7);
    EXPECT_EQ(bare->GetComponent<engine::Text>(), nullptr);
}

TEST_F(SKUtilsTextTest, FixedCountdownText) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Two fields are shown: minutes and seconds below an hour, hours and minutes below a day, then
    // days and hours, so 25 hours reads "01:01". Seconds are cut, not rounded (59.9 gives 59), yet
    // 59.9996 counts as a full 60.
    for (Case c : {Case{59.9, "00:59"}, Case{60, "01:00"}, Case{3599, "59:59"}, Case{3600, "01:00"},
                   Case{25 * 3600, "01:01"}, Case{0, "00:00"}, Case{-5, "00:00"}, Case{0.4, "00:00"},
                   Case{59.9996, "01:00"}, Case{100 * 86400.0, "100:00"}, Case{std::nan(""), "00:00"}}) {
        EXPECT_EQ(SKUtils::TimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(SKUtilsTextTest, CountdownTextWithTableFormats) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The largest unit that is not zero picks the row, and smaller rests are dropped: 2 days, 5
    // hours and 59 seconds give "2d 5h". Zero and below give a fixed "00h 00m".
    for (Case c :
         {Case{0, "in 00h 00m"}, Case{-1, "in 00h 00m"}, Case{42, "in 42s"}, Case{59.9, "in 59s"},
          Case{61, "in 1m 1s"}, Case{3600, "in 1h 0m"}, Case{2 * 86400 + 5 * 3600 + 59, "in 2d 5h"}}) {
        EXPECT_EQ(SKUtils::TimeText("in {0}", c.seconds), c.text) << c.seconds;
    }
}

TEST_F(SKUtilsTextTest, NumberText) {
    EXPECT_EQ(SKUtils::NumberText(999, ""), "999");
    EXPECT_EQ(SKUtils::NumberText(1500, ""), "1.5K");
    EXPECT_EQ(SKUtils::NumberText(2500000, ""), "2.5M");
    EXPECT_EQ(SKUtils::NumberText(3.2e9f, "x{0}"), "x3.2B");
}

}  // namespace
}  // namespace grove
