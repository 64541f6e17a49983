// Wall-clock countdowns of TimeManager: saved, checked every frame, completed after restarts.
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/TimeManager.h"

namespace {

using engine::Clock;
using grove::TimeManager;

// Opens the preference store in the fixture's data folder before a test first asks for
// TimeManager, so that what one manager saves can be read by the one made after Restart.
class TimerCountdownTest : public grove::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Open(dataDir);
    }
    // A moment the given number of seconds from now; a negative number gives one already past. The
    // cast is needed because fractional seconds do not convert to a whole-tick clock duration by
    // themselves.
    static Clock::time_point In(double seconds) {
        return Clock::Now() + std::chrono::duration_cast<Clock::time_point::duration>(
                                  std::chrono::duration<double>(seconds));
    }
    // A new app run: process state forgotten, the store reopened, the manager made again.
    TimeManager* Restart() {
        // The order matters: the reset comes first, and the store must be open again before
        // Instance makes a manager that loads the saved list. Use the returned pointer afterwards,
        // not one taken before the restart.
        engine::ResetEngineState();
        engine::PlayerPrefs::Open(dataDir);
        return TimeManager::Instance();
    }
};

TEST_F(TimerCountdownTest, ACountdownCompletesOnceAtTheFirstFrameAfterItsMoment) {
    auto* tm = TimeManager::Instance();
    int called = 0;
    tm->AddCallback("TaskDailies", [&] { ++called; });
    tm->AddTime("TaskDailies", In(1.0));
    EXPECT_FALSE(tm->GetComplete("TaskDailies"));
    EXPECT_NEAR(tm->GetRemainTime("TaskDailies").count(), 1.0, 1e-6);
    // At 60 frames a second, 59 frames are about 0.983 s and 61 are about 1.017 s. Stopping on
    // either side of the moment avoids depending on rounding at frame 60.
    StepFrames(59);
    EXPECT_EQ(called, 0);
    StepFrames(2);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(tm->GetComplete("TaskDailies"));
    // The remaining time runs on below zero after completion and is not clamped.
    EXPECT_LT(tm->GetRemainTime("TaskDailies").count(), 0);
    StepFrames(10);
    EXPECT_EQ(called, 1);
}

TEST_F(TimerCountdownTest, AMomentAlreadyPastCompletesSavesAndCallsBackAtTheNextFrame) {
    auto* tm = TimeManager::Instance();
    int called = 0;
    tm->AddCallback("SignIn", [&] { ++called; });
    tm->AddTime("SignIn", In(-3600));
    EXPECT_EQ(called, 0) << "nothing happens inside AddTime";
    StepFrames(1);
    EXPECT_EQ(called, 1);
    auto saved = nlohmann::json::parse(engine::PlayerPrefs::GetString("TimeManager_List"));
    // The completed flag reaches the store within the same frame as the callback.
    EXPECT_EQ(saved["List"][0]["b_Complete"], true);
}

TEST_F(TimerCountdownTest, CountdownsAreSavedInOrderAsLocalDateText) {
    auto* tm = TimeManager::Instance();
    tm->AddTime("b", Clock::FromLocal(2026, 3, 15, 0, 0, 0));
    tm->AddTime("a", Clock::FromLocal(2026, 3, 22, 23, 59, 59));
    auto saved = nlohmann::json::parse(engine::PlayerPrefs::GetString("TimeManager_List"));
    // The list keeps the order of adding: "b" stays ahead of "a", so it is not sorted by key.
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"List":[
        {"key":"b","str_dataTime":"2026-03-15 00:00:00","b_Complete":false},
        {"key":"a","str_dataTime":"2026-03-22 23:59:59","b_Complete":false}]})"));
}

TEST_F(TimerCountdownTest, ACountdownThatPassedWhileClosedCompletesAtTheFirstFrameAfterARestart) {
    TimeManager::Instance()->AddTime("TaskWeekies", In(600));
    // Only the clock moves; no frame runs, so the old manager cannot notice that the 600 s have
    // passed.
    Clock::Advance(std::chrono::hours(2));
    auto* tm = Restart();
    int called = 0;
    // Callbacks are not part of the saved list and have to be added again after a restart. Loading
    // leaves the entry incomplete until a frame runs, which gives them time to register.
    tm->AddCallback("TaskWeekies", [&] { ++called; });
    EXPECT_FALSE(tm->GetComplete("TaskWeekies"));
    StepFrames(1);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(Restart()->GetComplete("TaskWeekies")) << "the completion was saved";
}

TEST_F(TimerCountdownTest, UnknownKeysAreCompleteWithNothingLeft) {
    auto* tm = TimeManager::Instance();
    // A caller cannot tell a key that was never added from one that has finished by GetComplete
    // alone.
    EXPECT_TRUE(tm->GetComplete("never"));
    EXPECT_EQ(tm->GetRemainTime("never").count(), 0);
}

TEST_F(TimerCountdownTest, TheClockGoingBackDoesNotUncompleteButAddTimeDoes) {
    auto* tm = TimeManager::Instance();
    tm->AddTime("k", In(1));
    AdvanceSeconds(2);
    ASSERT_TRUE(tm->GetComplete("k"));
    // Puts the moment in the future again. Completion is a stored flag rather than a comparison
    // made on reading, so it holds until AddTime replaces the entry.
    Clock::Advance(std::chrono::hours(-5));
    StepFrames(1);
    EXPECT_TRUE(tm->GetComplete("k"));
    tm->AddTime("k", In(10));
    EXPECT_FALSE(tm->GetComplete("k"));
}

TEST_F(TimerCountdownTest, ACallbackThatRearmsItsKeyIsLookedAtFromTheNextFrame) {
    auto* tm = TimeManager::Instance();
    int called = 0;
    tm->AddCallback("daily", [&] {
        ++called;
        // The new moment is already past. If the running pass looked at it again, the callback
        // would keep rearming itself and the frame would not end.
        tm->AddTime("daily", In(-1));
    });
    tm->AddTime("daily", In(-1));
    StepFrames(1);
    EXPECT_EQ(called, 1);
    StepFrames(1);
    EXPECT_EQ(called, 2);
}

TEST_F(TimerCountdownTest, AThrowingCallbackIsLoggedAndTheRestRun) {
    auto* tm = TimeManager::Instance();
    int after = 0;
    tm->AddCallback("k", [] { throw std::runtime_error("bad"); });
    // The returned token, together with the key, is what RemoveCallback needs to take out this one
    // callable and leave the throwing one in place.
    auto key = tm->AddCallback("k", [&] { ++after; });
    tm->AddTime("k", In(-1));
    StepFrames(1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "回调异常key:k"));
    EXPECT_TRUE(tm->GetComplete("k"));
    tm->RemoveCallback("k", key);
    tm->AddTime("k", In(-1));
    StepFrames(1);
    EXPECT_EQ(after, 1);
}

TEST_F(TimerCountdownTest, AnUnreadableSavedListOrDateStartsEmptyOrCompletesAtOnce) {
    // Written before the first Instance call, because the manager reads the list when it is made.
    // One entry has a date that cannot be parsed and counts as due; the other has no key.
    grove::GamePlayerPrefs::SetString("TimeManager_List",
                                      "{\"List\":[{\"key\":\"a\",\"str_dataTime\":\"soon\"},{\"x\":1}]}");
    auto* tm = TimeManager::Instance();
    int called = 0;
    tm->AddCallback("a", [&] { ++called; });
    StepFrames(1);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot be read"));

    grove::GamePlayerPrefs::SetString("TimeManager_List", "garbage");
    EXPECT_NO_THROW(Restart());
    // With the list dropped, "a" is an unknown key, and unknown keys read as complete.
    EXPECT_TRUE(TimeManager::Instance()->GetComplete("a"));
}

}  // namespace
