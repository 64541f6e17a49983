// The game scene: camera, the map's parent, the interface layers and the scene controller.
#include "content/Authoring.h"
#include "content/scenes/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameController.h"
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
        cam->transform()->SetPosition({0, 14, -10});
        cam->transform()->LookAt({0, 0, 1});

        engine::GameObject* mapRoot = engine::GameObject::Create("Map");
        auto* map = mapRoot->AddComponent<MapManager>();
        // The ground until the map itself arrives: a grass square framed by soil strips.
        engine::GameObject* ground = engine::GameObject::Create("Ground", mapRoot->transform());
        ground->AddComponent<engine::MeshRenderer>()->SetMesh(
            engine::Mesh::Plane(12, engine::Color::FromBytes(126, 178, 90)));
        const engine::Color soil = engine::Color::FromBytes(121, 92, 62);
        struct Strip {
            glm::vec3 size, position;
        };
        for (const Strip& s : {Strip{{12.8f, 0.5f, 0.4f}, {0, 0, 6.2f}}, Strip{{12.8f, 0.5f, 0.4f}, {0, 0, -6.2f}},
                               Strip{{0.4f, 0.5f, 12.0f}, {6.2f, 0, 0}}, Strip{{0.4f, 0.5f, 12.0f}, {-6.2f, 0, 0}}}) {
            engine::GameObject* strip = engine::GameObject::Create("Border", mapRoot->transform());
            strip->AddComponent<engine::MeshRenderer>()->SetMesh(engine::Mesh::Box(s.size, soil));
            strip->transform()->SetLocalPosition(s.position);
        }

        engine::GameObject* ui = BuildInterface();
        engine::GameObject* guide =
            MakeRect("GuidePanel", engine::SceneManager::FindInChildren(ui, "Canvas_Top")->transform());
        auto* guidePanel = guide->AddComponent<GuidePanel>();

        engine::GameObject* model = engine::GameObject::Create("UIPlayerModel");
        model->SetActive(false);

        auto* controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->mapManager = map;
        controller->guidePanel = guidePanel;
        controller->go_UIPlayerModel = model;
    });
}

}  // namespace grove::content
