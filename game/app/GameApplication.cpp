/*
 * Creates the application object on demand, connects the shared haptic and ad-tip hooks, and leads
 * from the start scene to the game. Awake logs in and installs the hooks; Start launches a
 * coroutine that waits for isInitFinish before asking for the scene change. The instance, the
 * hooks and StartupScene are static, so a reset callback restores them.
 */
#include "game/app/GameApplication.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/app/LoadingScene.h"
#include "game/base/SKUtils.h"
#include "game/services/AdManager.h"
#include "game/ui/UGUITipsPanel.h"

namespace grove {

GameApplication* GameApplication::Instance() {
    if (!_instance) {
        // Creating the component runs its creation step, which sets _instance.
        auto* go = engine::GameObject::Create("GameApplication");
        go->AddComponent<GameApplication>();
    }
    return _instance.get();
}

void GameApplication::Awake() {
    static bool registered = false;
    // The flag outlives the component, so a later Awake does not register the callback again.
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] {
            _instance.Reset();
            StartupScene = "GameScene";
            SKUtils::tapticImpactHook = nullptr;
            AdManager::tipHook = nullptr;
        });
    }
    _instance = this;
    OrbApplicationImp::Awake();
    engine::Time::SetTargetFrameRate(60);
    Login();
    engine::Input::SetMultiTouchEnabled(false);
    // The shared haptic throttle delivers through the facade.
    SKUtils::tapticImpactHook = [](SKUtils::TapticImpactType type) {
        // Looks the instance up at call time instead of capturing this, so a haptic after
        // OnDestroy does nothing.
        if (GameApplication* app = _instance.get()) app->TapticImpact(static_cast<TapticImpactType>(type));
    };
    AdManager::tipHook = [](const std::string& key) { UGUITipsPanel::PopupForTemp(key); };
}

void GameApplication::Start() {
    OrbApplicationImp::Start();
    StartCoroutine(DelayStartGame());
}

void GameApplication::OnDestroy() {
    // A newer instance may have taken the slot in its Awake; only the current holder clears it.
    if (_instance.get() == this) _instance.Reset();
}

engine::Coroutine GameApplication::DelayStartGame() {
    engine::Log::Info("DelayStartGame Start");
    // Named, so that the lambda is not a temporary kept in the coroutine's frame.
    engine::WaitUntil initialised{[this] { return isInitFinish; }};
    co_await std::move(initialised);
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // A component created by Instance() in another scene leaves that scene in place.
    if (!StartupScene.empty() && active && active->name() == "Application")
        LoadingScene::GotoScene(StartupScene, "LoadingScene");
    co_await engine::NextFrame{};
    engine::Log::Info("DelayStartGame Finish");
}

}  // namespace grove
