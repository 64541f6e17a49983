// The overlay scene of scene changes: a full-screen cover "an" that fades in and out.
#include "content/Authoring.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/app/LoadingSceneFade.h"

namespace grove::content {

void RegisterLoadingScene() {
    engine::SceneManager::Register("LoadingScene", [](engine::Scene&) {
        engine::GameObject* root = MakeRect("LoadingScene", nullptr);
        // Above every interface layer of the game.
        MakeCanvas(root, 1000);
        engine::GameObject* cover = MakeRect("an", root->transform());
        Stretch(cover);
        cover->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
        MakeImage(cover, engine::Color::FromBytes(38, 64, 44), true);
        engine::GameObject* title = MakeRect("Title", cover->transform());
        Stretch(title);
        MakeText(title, "Grove", 120, engine::Color::FromBytes(236, 226, 190))->alignment =
            engine::TextAnchor::MiddleCenter;
        root->AddComponent<LoadingSceneFade>();
    });
}

}  // namespace grove::content
