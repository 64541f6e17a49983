/*
 * Pins down how typed values travel through GamePlayerPrefs into the engine's store and back:
 * defaults, number text, ranges, countdowns and time stamps. Many tests write through one of the
 * two layers and read through the other, so the stored form is checked as well as the returned
 * value. The fixture opens the store in its data directory, and a restart is played by closing the
 * store and opening it there again. Timers are tested by moving the wall clock by hand.
 */
#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtilsStore.h"

namespace {

using grove::GamePlayerPrefs;
namespace SKUtils = grove::SKUtils;

class GamePlayerPrefsTest : public grove::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Open(dataDir);
    }
    // Moves the wall clock; the frame loop is not needed for these.
    void Wait(double seconds) { engine::Clock::Advance(std::chrono::duration<double>(seconds)); }
};

TEST_F(GamePlayerPrefsTest, GettersWriteAMissingDefaultBack) {
    EXPECT_EQ(GamePlayerPrefs::GetInt("i", 5), 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("i"), 5);
    EXPECT_EQ(GamePlayerPrefs::GetFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(GamePlayerPrefs::GetString("s", "x"), "x");
    EXPECT_EQ(engine::PlayerPrefs::GetString("s"), "x");
    // 5000000000 does not fit in 32 bits. Longs are kept as decimal text, which is why the store
    // is asked for a string here.
    EXPECT_EQ(GamePlayerPrefs::GetLong("l", 5000000000LL), 5000000000LL);
    EXPECT_EQ(engine::PlayerPrefs::GetString("l"), "5000000000");
    EXPECT_TRUE(GamePlayerPrefs::GetBool("b", true));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("b"), 1);
    // A stored value wins over the default.
    EXPECT_EQ(GamePlayerPrefs::GetInt("i", 9), 5);
}

// Unlike the getters above, GetDouble returns the default of a missing key without storing it. A
// key that exists with empty text is a different case: it gives 0, not the default 7.
TEST_F(GamePlayerPrefsTest, GetDoubleNeverCreatesTheKeyAndReadsEmptyTextAsZero) {
    EXPECT_EQ(GamePlayerPrefs::GetDouble("y", 7), 7);
    EXPECT_FALSE(GamePlayerPrefs::HasKey("y"));
    GamePlayerPrefs::SetString("y", "");
    EXPECT_EQ(GamePlayerPrefs::GetDouble("y", 7), 0);
}

TEST_F(GamePlayerPrefsTest, BoolsAreExactlyOne) {
    // Any stored number but 1 has to read as false, so 2 does not count as "non-zero is true".
    GamePlayerPrefs::SetInt("b", 2);
    EXPECT_FALSE(GamePlayerPrefs::GetBool("b"));
    GamePlayerPrefs::SetBool("b", true);
    EXPECT_TRUE(GamePlayerPrefs::GetBool("b", false));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("b"), 1);
}

TEST_F(GamePlayerPrefsTest, DoublesRoundTripAsShortestTextWithAPoint) {
    // The extremes of the type are here on purpose: 5e-324 is the smallest positive double and
    // max() the largest finite one. The comparison below is exact, so a single lost digit, as in
    // the text of 1.0 / 3.0, makes it fail.
    const double values[] = {
        0.1, 1.0 / 3.0, 123456789.125, 1e300, 5e-324, -2.5, 0, 1e16, std::numeric_limits<double>::max()};
    for (double v : values) {
        GamePlayerPrefs::SetDouble("d", v);
        EXPECT_EQ(GamePlayerPrefs::GetDouble("d"), v) << engine::PlayerPrefs::GetString("d");
    }
    EXPECT_EQ(GamePlayerPrefs::DoubleToString(0.1), "0.1");
    EXPECT_EQ(GamePlayerPrefs::DoubleToString(1234.5), "1234.5");
}

TEST_F(GamePlayerPrefsTest, NumbersThatDoNotParseCountAsAbsentAndAreLoggedOnce) {
    // A comma is not accepted as the decimal point, so this text is unreadable and the caller's
    // default 3 comes back.
    GamePlayerPrefs::SetString("d", "1,5");
    EXPECT_EQ(GamePlayerPrefs::GetDouble("d", 3), 3);
    // Read a second time so that the count below proves the same bad text is not logged again.
    EXPECT_EQ(GamePlayerPrefs::GetDouble("d", 3), 3);
    EXPECT_EQ(log.Count("\"d\" cannot be read"), 1);
    GamePlayerPrefs::SetString("l", "12x");
    EXPECT_EQ(GamePlayerPrefs::GetLong("l", 4), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetString("l"), "12x") << "an unreadable value is kept, not overwritten";
    // StringToDouble takes no default, so unreadable and empty text both give 0. Spaces around a
    // number are allowed.
    EXPECT_EQ(GamePlayerPrefs::StringToDouble("abc"), 0);
    EXPECT_EQ(GamePlayerPrefs::StringToDouble(""), 0);
    EXPECT_EQ(GamePlayerPrefs::StringToDouble(" 2.5 "), 2.5);
}

TEST_F(GamePlayerPrefsTest, RoundingGoesToEven) {
    // 0.125 and 0.375 are exact in binary and so are true ties at two digits: 12.5 goes to 12 and
    // 37.5 to 38. 1.00000449 scales to 100000.449 at five digits, which is below the half and must
    // not be rounded up in stages.
    struct Case {
        double value;
        int digit;
        double expected;
    } cases[] = {{2.5, 0, 2},      {3.5, 0, 4},      {-2.5, 0, -2},
                 {0.125, 2, 0.12}, {0.375, 2, 0.38}, {1.00000449, 5, 1.0}};
    for (auto c : cases)
        EXPECT_DOUBLE_EQ(GamePlayerPrefs::RoundHalfEven(c.value, c.digit), c.expected) << c.value;
}

TEST_F(GamePlayerPrefsTest, ACountdownCountsDownToZeroAndNeverBelow) {
    GamePlayerPrefs::SetCountdown("c", 10);
    EXPECT_EQ(GamePlayerPrefs::GetCountdownTime("c", 0), 10);
    EXPECT_TRUE(GamePlayerPrefs::IsCountdown("c", 0));
    Wait(7.5);  // 2.5 s left: halves go to even
    EXPECT_EQ(GamePlayerPrefs::GetCountdownTime("c", 0), 2);
    // Setting the clock back raises the time left from 2.5 to 3.5 s, which rounds to the even 4:
    // the result follows the wall clock, not the number of reads.
    Wait(-1);  // 3.5 s left
    EXPECT_EQ(GamePlayerPrefs::GetCountdownTime("c", 0), 4);
    // Now 11 s have passed since the start, one more than the countdown had, so an unclamped
    // result would be -1.
    Wait(4.5);
    EXPECT_EQ(GamePlayerPrefs::GetCountdownTime("c", 0), 0);
    // -0.0 == 0.0 holds, so the check above cannot tell them apart; the sign bit can.
    EXPECT_FALSE(std::signbit(GamePlayerPrefs::GetCountdownTime("c", 0)));
    EXPECT_FALSE(GamePlayerPrefs::IsCountdown("c", 0));
    EXPECT_EQ(GamePlayerPrefs::GetCountdownTime("never-set", 0), 0);
    EXPECT_FALSE(GamePlayerPrefs::IsCountdown("never-set", 0));
}

TEST_F(GamePlayerPrefsTest, AddCountdownExtendsTheWholeSecondsLeftOrRestartsFromNow) {
    GamePlayerPrefs::SetCountdown("c", 10);
    Wait(5.6);  // 4.4 s left
    // The 4.4 s left are rounded to 4 before the 10 are added. Reading with five digits shows that
    // the fraction is gone: keeping it would give 14.4.
    GamePlayerPrefs::AddCountdown("c", 10);
    EXPECT_DOUBLE_EQ(GamePlayerPrefs::GetCountdownTime("c", 5), 14);
    Wait(100);
    // The countdown ran out long ago, so the 3 s start from now and not from the old end. A key
    // that was never set behaves the same way below.
    GamePlayerPrefs::AddCountdown("c", 3);
    EXPECT_DOUBLE_EQ(GamePlayerPrefs::GetCountdownTime("c", 5), 3);
    GamePlayerPrefs::AddCountdown("fresh", 6);
    EXPECT_DOUBLE_EQ(GamePlayerPrefs::GetCountdownTime("fresh", 5), 6);
}

TEST_F(GamePlayerPrefsTest, ActionTimersMeasureTheTimeSinceTheirStamp) {
    EXPECT_EQ(GamePlayerPrefs::GetActionTimer("a", 0), 0);
    EXPECT_FALSE(GamePlayerPrefs::HasKey("a"));
    GamePlayerPrefs::SetActionTimer("a", 0);
    Wait(90);
    EXPECT_EQ(GamePlayerPrefs::GetActionTimer("a", 0), 90);
    // A stamp 30 s ahead reads as -30. Action timers, unlike countdowns, are not cut off at zero.
    GamePlayerPrefs::SetActionTimer("b", 30);
    EXPECT_EQ(GamePlayerPrefs::GetActionTimer("b", 0), -30);
    GamePlayerPrefs::DeleteActionTimer("a");
    EXPECT_FALSE(GamePlayerPrefs::HasKey("a"));
}

// An unreadable "OfflineRestTime" read as the epoch would grow a full map from 56 years away.
TEST_F(GamePlayerPrefsTest, AStampThatIsNoTimeCountsAsAbsent) {
    Wait(1000);
    // The list mixes text that is no number with numbers that are no usable time: 1e300 is a valid
    // double, and -6e9 s lies about 190 years before 1970. Each of them must read as if the key
    // were missing.
    for (const char* stored : {"not a number", "1e300", "-6e9", "nan", "inf"}) {
        GamePlayerPrefs::SetString("OfflineRestTime", stored);
        EXPECT_EQ(GamePlayerPrefs::GetActionTimer("OfflineRestTime", 0), 0) << stored;
        GamePlayerPrefs::SetString("BuffTimeX", stored);
        EXPECT_EQ(GamePlayerPrefs::GetCountdownTime("BuffTimeX", 0), 0) << stored;
        EXPECT_FALSE(GamePlayerPrefs::IsCountdown("BuffTimeX", 0)) << stored;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"OfflineRestTime\" cannot be read"));
}

TEST_F(GamePlayerPrefsTest, ANumberOutsideItsRangeReadsAsTheNearestEnd) {
    struct Case {
        int stored, min, max, expected;
    };
    // The second case spans the whole int range, where a difference between value and bound would
    // overflow. It also shows that the nearest end wins over the default: the result is 0, not the
    // 1 passed to GetIntInRange.
    const Case cases[] = {
        {-1, 1, 100, 1},
        {std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::max(), 0},
        {500, 1, 100, 100},
        {7, 1, 100, 7},
    };
    for (const Case& c : cases) {
        GamePlayerPrefs::SetInt("n", c.stored);
        EXPECT_EQ(GamePlayerPrefs::GetIntInRange("n", 1, c.min, c.max), c.expected) << c.stored;
        EXPECT_EQ(GamePlayerPrefs::GetInt("n"), c.expected) << "the repaired value is stored";
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "outside 1..100"));
}

TEST_F(GamePlayerPrefsTest, ANumberOutsideItsRangeTakesTheNewestBackupsValueThatFits) {
    GamePlayerPrefs::SetInt("PlayerLevel", 12);
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(dataDir);  // the backup holds 12
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal would
    // have a wider type.
    GamePlayerPrefs::SetInt("PlayerLevel", -2147483647 - 1);
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(dataDir);  // the newest backup holds the bad value, the next 12
    // The bad value in the newest backup fails the range 1..1000 too, so the search has to go on
    // to the older one. Clamping alone would have given 1.
    EXPECT_EQ(GamePlayerPrefs::GetIntInRange("PlayerLevel", 1, 1, 1000), 12);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the backup's 12 is used"));
    bool kept = false;
    for (const auto& b : engine::PlayerPrefs::Backups()) kept |= b.kind == engine::PrefsBackup::Kind::Kept;
    EXPECT_TRUE(kept) << "the store as it was is kept before the repair";
}

TEST_F(GamePlayerPrefsTest, TheTimeBaseIsLocalWallClockSeconds) {
    // Midnight of 2 January 1970 is set in local time, so one day, or 86400 s, must come out
    // whatever time zone the test runs in.
    engine::Clock::Set(engine::Clock::FromLocal(1970, 1, 2, 0, 0, 0));
    EXPECT_DOUBLE_EQ(SKUtils::CurrentTime(), 86400);
    EXPECT_DOUBLE_EQ(SKUtils::CurrentTimeInDays(), 1);
    EXPECT_DOUBLE_EQ(SKUtils::CurrentTimeInMills(), 86400000);
    Wait(0.25);
    EXPECT_DOUBLE_EQ(SKUtils::CurrentTime(), 86400.25);
}

TEST_F(GamePlayerPrefsTest, ValuesSurviveARestart) {
    GamePlayerPrefs::SetDouble("d", 0.1);
    GamePlayerPrefs::SetInt("i", 3);
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(dataDir);
    EXPECT_EQ(GamePlayerPrefs::GetDouble("d"), 0.1);
    EXPECT_EQ(GamePlayerPrefs::GetInt("i"), 3);
}

}  // namespace
