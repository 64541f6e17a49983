#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "GameBoot.h"
#include "PointerGestures.h"
#include "SoftwareScreen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Screen.h"
#include "game/app/GameController.h"
#include "game/bot/Bot.h"
#include "game/bot/RunStats.h"
#include "game/save/Archives.h"
#include "game/world/MapManager.h"
#include "game/world/PlayerMove.h"

namespace grove::testing {

// The game scene with its real content, started straight away (the start-up is tested on its
// own), and a finger to play it with. Pointer positions are window pixels of the 540 x 960
// portrait screen, y down.
class WorldFixture : public GameBoot, protected SoftwareScreen {
  protected:
    void TearDown() override {
        StopDrawing();
        GameBoot::TearDown();
    }

    void StartGame() {
        engine::SceneManager::LoadScene("GameScene");
        engine::SceneManager::ProcessPending();
        // Past the opening transitions, whose mask swallows touches.
        AdvanceSeconds(0.5);
    }
    // Closes the game and opens it again on the same save, as a player relaunching it would.
    void Restart() {
        StopDrawing();
        engine::PlayerPrefs::Close();
        engine::ResetEngineState();
        engine::Resources::Clear();
        engine::PlayerPrefs::Open(dataDir);
        if (const char* assets = std::getenv("GROVE_ASSETS_DIR")) engine::Resources::SetAssetsRoot(assets);
        engine::Tweens::Install();
        engine::Physics::Install();
        engine::EventSystem::Install();
        content::RegisterAll();
        StartGame();
    }
    static void SetLevel(int level) {
        Archives::AddArchiveCount(ArchivesType::PlayerLevel,
                                  level - Archives::GetArchiveCount(ArchivesType::PlayerLevel, 1), "null");
    }

    MapManager* map() const {
        return GameController::Instance ? GameController::Instance->mapManager.get() : nullptr;
    }
    PlayerMove* player() const {
        return GameController::Instance ? GameController::Instance->playerMove.get() : nullptr;
    }

    // Lets the bot play the real game through the pointer for `seconds`, as --autoplay runs it;
    // returns its taps.
    int PlayWithBot(double seconds) {
        Bot bot;
        int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            RunStats::Follow();
            bot.Step(engine::Time::state().unscaledTime);
            engine::Clock::Advance(std::chrono::duration<double>(kFrame));
            engine::FrameLoop::Step(kFrame);
        }
        return bot.taps();
    }

    // ---- the finger
    void Press(glm::vec2 at) {
        finger = at;
        PointerDown(at);
    }
    // Moves the finger to `to` over `frames` frames.
    void Drag(glm::vec2 to, int frames = 1) {
        glm::vec2 from = finger;
        for (int i = 1; i <= frames; ++i) {
            finger = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
            PointerMoveTo(finger);
        }
    }
    void Release() { PointerUp(finger); }
    // Steers toward a ground point for up to `frames` frames, nudging the finger so that the
    // joystick reports a move every frame; stops early when `done` holds.
    template <class Done>
    bool WalkToward(const std::function<glm::vec3()>& target, int frames, Done&& done,
                    glm::vec2 centre = {270, 620}) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            glm::vec3 d = target() - player()->transform()->position();
            glm::vec2 dir{d.x, -d.z};
            if (glm::dot(dir, dir) > 1e-6f) dir = glm::normalize(dir);
            finger = centre + dir * 80.0f + glm::vec2(0, (i % 2) ? 0.5f : -0.5f);
            PointerMoveTo(finger);
        }
        return done();
    }

    // ---- pictures: with GROVE_SCREENSHOT_DIR set (or `always`), the software renderer draws the
    // frames; Shot saves them in that folder when it is set, and frame() holds the last one (the
    // screen takes the size either way).
    void StartDrawing(int width = 540, int height = 960, bool always = false) {
        engine::Screen::SetSize(width, height);
        if (!std::getenv("GROVE_SCREENSHOT_DIR") && !always) return;
        OpenScreen(width, height);
        renderer->Install();
    }
    void Shot(const std::string& name) { SaveShot("GROVE_SCREENSHOT_DIR", name + ".png"); }
    SDL_Surface* frame() const { return surface; }
    void StopDrawing() { CloseScreen(); }

    glm::vec2 finger{270, 620};
};

}  // namespace grove::testing
