/*
 * Builds the surroundings that panel tests run in: preferences, audio, tweens, events, a 540 by
 * 960 screen and a UICanva tree with three canvases at sorting orders 0, 10 and 20. SetUp starts
 * the table fixture first, and TearDown ends it last, after the screen, audio and preferences are
 * closed. The accessors look objects up in that tree by name, so a layer has to be renamed in both
 * places. The helpers add buttons and prefabs for a test, and Draw renders the result.
 */
#include "PanelFixture.h"

#include "engine/audio/Audio.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace grove::testing {
namespace {

engine::GameObject* Layer(const std::string& name, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    go->transformAs<engine::RectTransform>()->Stretch();
    return go;
}

engine::GameObject* CanvasLayer(const std::string& name, engine::Transform* parent, int order) {
    engine::GameObject* go = Layer(name, parent);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = order;
    canvas->UpdateRootRect();
    return go;
}

}  // namespace

void PanelFixture::SetUp() {
    TableFixture::SetUp();
    engine::PlayerPrefs::Open(dataDir);
    engine::Audio::Init(false);
    engine::Tweens::Install();
    engine::EventSystem::Install();
    engine::Screen::SetSize(540, 960);
    engine::GameObject* ui = engine::GameObject::Create("UICanva");
    ui_ = ui;
    engine::GameObject* canvas = CanvasLayer("Canvas", ui->transform(), 0);
    engine::GameObject* cut = Layer("CutScreen", canvas->transform());
    cut->AddComponent<engine::CanvasGroup>()->alpha = 0;
    cut->AddComponent<engine::Image>()->color = engine::Color::Black();
    // The image stretches over the whole canvas, so it must not take the touches meant for the
    // panels.
    cut->GetComponent<engine::Image>()->raycastTarget = false;
    cut->SetActive(false);
    CanvasLayer("Canvas_Open", ui->transform(), 10);
    engine::GameObject* top = CanvasLayer("Canvas_Top", ui->transform(), 20);
    Layer("TipsParent", top->transform());
    Layer("TopParent", top->transform());
    engine::GameObject* mask = Layer("ScreenMask", top->transform());
    mask->AddComponent<engine::Image>()->color = engine::Color::Clear();
    mask->SetActive(false);
}

void PanelFixture::TearDown() {
    CloseScreen();
    // The hooks outlive the fixture, so a UI step left in place would carry over into the next
    // test.
    engine::FrameLoop::hooks().uiStep = nullptr;
    engine::Audio::Shutdown();
    engine::PlayerPrefs::Close();
    TableFixture::TearDown();
}

engine::Transform* PanelFixture::canvas() const {
    return engine::SceneManager::Find("UICanva/Canvas")->transform();
}
engine::Transform* PanelFixture::canvasOpen() const {
    return engine::SceneManager::Find("UICanva/Canvas_Open")->transform();
}
engine::GameObject* PanelFixture::mask() const {
    return engine::SceneManager::FindInChildren(ui_.get(), "ScreenMask");
}
engine::CanvasGroup* PanelFixture::cutScreen() const {
    return engine::SceneManager::FindInChildren(ui_.get(), "CutScreen")->GetComponent<engine::CanvasGroup>();
}

engine::Button* PanelFixture::MakeButton(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                                         glm::vec2 size, int* clicks) {
    engine::Image* image = MakeImage(name, parent, pos, size);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The listener keeps the raw pointer, so the counter has to live as long as the button can be
    // clicked. With null the button gets no listener here.
    if (clicks) button->onClick() += [clicks] { ++*clicks; };
    return button;
}

void PanelFixture::RegisterPanel(const std::string& path, std::function<void(engine::GameObject&)> build) {
    engine::Resources::RegisterPrefab(
        path,
        [build = std::move(build)](engine::GameObject& root) {
            // Stretching comes before build, so build can still change the root's size. The cast
            // relies on the RectTransform that the last argument supplies for the root.
            root.transformAs<engine::RectTransform>()->Stretch();
            build(root);
        },
        [] { return std::make_unique<engine::RectTransform>(); });
}

void PanelFixture::Draw(const std::string& shotName) {
    // The screen opens on the first draw, so a test that never calls Draw does not open one here.
    // An empty name renders without saving a picture.
    if (!renderer) OpenScreen(540, 960);
    renderer->RenderFrame();
    if (!shotName.empty()) SaveShot("GROVE_UI_SHOTS", shotName);
}

}  // namespace grove::testing
