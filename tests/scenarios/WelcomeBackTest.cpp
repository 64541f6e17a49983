#include <gtest/gtest.h>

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
    static void PastTheFirstTutorial() { Archives::AddArchiveCount(ArchivesType::Guide, 1, "null"); }
    // Closes the game, lets `seconds` pass on the wall clock and starts it again.
    void CloseFor(double seconds) {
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
    CloseFor(Absence::kWelcomeBackSeconds - 1);
    EXPECT_EQ(Window(), nullptr) << "too short to greet";
    CloseFor(3 * 3600);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->tx_Trees->text, "The map was already full");
}

TEST_F(WelcomeBackTest, NotesFollowTheTimeAndTheTreesAndAFailingNoteIsSkipped) {
    Absence::AddNote([](const AbsenceReport& r) {
        return std::vector<std::string>{r.seconds > 3600 ? "Rapid Bushes ran out" : ""};
    });
    Absence::AddNote([](const AbsenceReport&) -> std::vector<std::string> { throw std::runtime_error("x"); });
    AbsenceReport report;
    report.seconds = 7200;
    report.treesGrown = 4;
    std::vector<std::string> lines = WelcomeBackPanel::Lines(report);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "Rapid Bushes ran out");
    report.seconds = 600;
    EXPECT_EQ(WelcomeBackPanel::Lines(report).size(), 2u) << "an empty note adds no line";
}

}  // namespace
}  // namespace grove
