/*
 * Checks the window that greets a player after an absence. Two tests go through a real return:
 * focus is lost, the wall clock moves on, the game restarts and the window is looked for. The
 * third fills in an AbsenceReport by hand and reads the lines of text without opening a window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "WorldFixture.h"
#include "engine/core/Time.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/goals/WelcomeBackPanel.h"
#include "game/rules/Absence.h"
#include "game/save/Archives.h"
#include "game/world/MapManager.h"

namespace grove {
namespace {

class WelcomeBackTest : public testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        StartGame();
        StartDrawing();
    }
    // The count is saved with the game, so one call holds through the later restarts of the same
    // test.
    static void PastTheFirstTutorial() { Archives::AddArchiveCount(ArchivesType::Guide, 1, "null"); }
    // Closes the game, lets `seconds` pass on the wall clock and starts it again.
    void CloseFor(double seconds) {
        // Losing focus marks the moment of leaving, so it comes before the clock moves. The other
        // way round, the time would not count as absence.
        engine::FrameLoop::SetFocus(false);
        engine::Clock::Advance(std::chrono::duration<double>(seconds));
        Restart();
        StartDrawing();
        AdvanceSeconds(0.5);  // the window pops in
    }
    static WelcomeBackPanel* Window() {
        engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
        return layer ? layer->GetComponentInChildren<WelcomeBackPanel>() : nullptr;
    }
};

TEST_F(WelcomeBackTest, AnAbsenceOfMinutesIsSummedUpInAWindowThatCloses) {
    PastTheFirstTutorial();
    CloseFor(10 * 60);
    WelcomeBackPanel* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->tx_Away->text, "You were away for 10m 0s");
    int cap = MapManager::TreeCap();
    EXPECT_EQ(window->tx_Trees->text, std::to_string(cap) + " trees grew and the map is full");
    Shot("welcome-back");
    window->OnClickClose();
    AdvanceSeconds(1);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(WelcomeBackTest, AFullMapSaysSoAndShortAbsencesOrTheFirstTutorialShowNothing) {
    CloseFor(10 * 60);
    EXPECT_EQ(Window(), nullptr) << "the first tutorial is never covered";
    PastTheFirstTutorial();
    // One second below the limit, so the window must stay away.
    CloseFor(Absence::kWelcomeBackSeconds - 1);
    EXPECT_EQ(Window(), nullptr) << "too short to greet";
    CloseFor(3 * 3600);
    ASSERT_NE(Window(), nullptr);
    // The first absence has already filled the map, although no window told of it, so three more
    // hours add no tree.
    EXPECT_EQ(Window()->tx_Trees->text, "The map was already full");
}

TEST_F(WelcomeBackTest, NotesSayWhatIsReadyAndAFailingNoteIsSkipped) {
    Absence::AddNote([](const AbsenceReport& r) {
        return std::vector<std::string>{r.seconds > 3600 ? "Rapid Bushes ran out" : ""};
    });
    // This note throws on each call, and the lines from the others must still come through.
    Absence::AddNote([](const AbsenceReport&) -> std::vector<std::string> { throw std::runtime_error("x"); });
    auto has = [](const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    struct Case {
        engine::Clock::time_point left;
        double hours;
        bool daily, weekly, buff;
    };
    const auto thursday = engine::Clock::FromLocal(2026, 12, 24, 22, 0);
    const auto sunday = engine::Clock::FromLocal(2026, 12, 27, 23, 0);
    // Thursday 22:00 plus one hour is still the same day, and 3600 seconds is not more than 3600,
    // so nothing is reported. Three hours lead into Friday and bring new daily tasks. Sunday 23:00
    // plus two hours leads into Monday, where one combined line replaces the daily one.
    for (Case c : {Case{thursday, 1, false, false, false}, Case{thursday, 3, true, false, true},
                   Case{sunday, 2, false, true, true}}) {
        AbsenceReport report;
        report.left = c.left;
        report.seconds = c.hours * 3600;
        // The seconds are a double, which does not convert by itself to a clock that counts whole
        // ticks.
        report.back = c.left + std::chrono::duration_cast<engine::Clock::time_point::duration>(
                                   std::chrono::duration<double>(report.seconds));
        std::vector<std::string> lines = WelcomeBackPanel::Lines(report);
        EXPECT_EQ(has(lines, "New daily tasks are waiting"), c.daily) << c.hours;
        EXPECT_EQ(has(lines, "New daily and weekly tasks are waiting"), c.weekly) << c.hours;
        EXPECT_EQ(has(lines, "Rapid Bushes ran out"), c.buff) << c.hours;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string()), 0) << "an empty note adds no line";
    }
}

}  // namespace
}  // namespace grove
