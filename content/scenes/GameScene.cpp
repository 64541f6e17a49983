// The game scene: the follow camera, the map's parent, the interface layers and the scene controller.
#include "content/Authoring.h"
#include "content/prefabs/WorldLayers.h"
#include "content/scenes/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/GameController.h"
#include "game/ui/GuidePanel.h"
#include "game/world/MapManager.h"

namespace grove::content {
namespace {

engine::GameObject* BuildInterface() {
    engine::GameObject* ui = engine::GameObject::Create("UICanva");
    engine::GameObject* canvas = MakeRect("Canvas", ui->transform());
    MakeCanvas(canvas, 0);
    engine::GameObject* cut = MakeRect("CutScreen", canvas->transform());
    Stretch(cut);
    cut->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    MakeImage(cut, engine::Color::Black());
    cut->SetActive(false);
    MakeCanvas(MakeRect("Canvas_Open", ui->transform()), 10);
    engine::GameObject* top = MakeRect("Canvas_Top", ui->transform());
    MakeCanvas(top, 20);
    // Where the score tips and the top banners go.
    Stretch(MakeRect("TipsParent", top->transform()));
    Stretch(MakeRect("TopParent", top->transform()));
    // Swallows touches while a transition runs.
    engine::GameObject* mask = MakeRect("ScreenMask", top->transform());
    Stretch(mask);
    MakeImage(mask, engine::Color::Clear(), true);
    mask->SetActive(false);
    return ui;
}

}  // namespace

void RegisterGameScene() {
    engine::SceneManager::Register("GameScene", [](engine::Scene&) {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 50.0f;
        camera->backgroundColor = engine::Color::FromBytes(142, 196, 214);
        // Portrait: high behind the character, looking down at it, a little ahead of it.
        camera->followOffset = {0, 17, -13};
        camera->lookAtOffset = {0, 0, 1.5f};
        camera->followSmoothTime = 0.12f;
        cam->transform()->SetPosition({0, 17, -13});
        cam->transform()->LookAt({0, 0, 1.5f});

        engine::GameObject* mapRoot = engine::GameObject::Create("Map");
        auto* map = mapRoot->AddComponent<MapManager>();
        map->mapDefaultSize = 10;
        map->tran_MapParent = mapRoot->transform();
        map->CM_Follow = camera;
        // The ground swells a little past its new size and settles.
        map->animCurve = engine::AnimationCurve({{0, 0, 0, 2.6f}, {0.7f, 1.06f, 0, 0}, {1, 1, 0, 0}});
        SetWorldLayerMatrix();

        engine::GameObject* ui = BuildInterface();
        engine::GameObject* guide =
            engine::Instantiate(*engine::Resources::LoadPrefab("UI/Prefabs/GuidePanel"),
                                engine::SceneManager::FindInChildren(ui, "Canvas_Top")->transform());
        auto* guidePanel = guide->GetComponent<GuidePanel>();

        engine::GameObject* model = engine::GameObject::Create("UIPlayerModel");
        model->SetActive(false);

        auto* controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->mapManager = map;
        controller->guidePanel = guidePanel;
        controller->go_UIPlayerModel = model;
    });
}

}  // namespace grove::content
