#include "game/app/LoadingScene.h"

#include "engine/core/Statics.h"
#include "engine/scene/SceneManager.h"

namespace grove {

void LoadingScene::RegisterReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Statics::OnReset([] {
        Loading = false;
        NextScene = "";
    });
}

void LoadingScene::GotoScene(const std::string& nextSceneName, const std::string& loadingSceneName) {
    RegisterReset();
    if (Loading) return;
    Loading = true;
    NextScene = nextSceneName;
    auto op = engine::SceneManager::LoadSceneAsync(loadingSceneName, engine::LoadSceneMode::Additive);
    // Without its loading scene the change can never finish; do not block every later change.
    op.OnCompleted([op] {
        if (op.failed()) Loading = false;
    });
}

}  // namespace grove
