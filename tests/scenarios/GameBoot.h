/*
 * Brings up the engine's services and the game's content without showing a scene, then loads the
 * start scene when a test asks for it. SetUp points storage at dataDir before the preferences open
 * there, so saves stay in the test's folder. Boot is a separate call, which lets a test prepare
 * its state first.
 */
#pragma once
#include "EngineFixture.h"
#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

namespace grove::testing {

// The whole game headless, started from the start scene with a save in the test's data folder.
class GameBoot : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
        if (const char* assets = std::getenv("GROVE_ASSETS_DIR")) engine::Resources::SetAssetsRoot(assets);
        engine::Audio::Init(false);
        engine::Tweens::Install();
        engine::Physics::Install();
        engine::EventSystem::Install();
        content::RegisterAll();
    }
    // The base teardown runs while preferences, audio and resources are still up.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::PlayerPrefs::Close();
        engine::Audio::Shutdown();
        engine::Resources::Clear();
    }
    void Boot() {
        engine::SceneManager::LoadScene("Application");
        engine::SceneManager::ProcessPending();
    }
    std::string ActiveScene() const {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        // Empty when no scene is active, so callers can compare names without a null check.
        return s ? s->name() : "";
    }
};

}  // namespace grove::testing
