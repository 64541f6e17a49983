// The start scene and the empty scene passed through on scene changes.
#include "content/scenes/Scenes.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameApplication.h"
#include "game/app/LoadingBlankScene.h"

namespace grove::content {

void RegisterStartScenes() {
    engine::SceneManager::Register("Application", [](engine::Scene&) {
        engine::GameObject::Create("GameApplication")->AddComponent<GameApplication>();
    });
    engine::SceneManager::Register("LoadingBlankScene", [](engine::Scene&) {
        engine::GameObject::Create("LoadingBlankScene")->AddComponent<LoadingBlankScene>();
    });
}

}  // namespace grove::content
