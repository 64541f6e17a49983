// Frame costs of the renderer and the interface: a full map drawn by the software renderer at
// 540 x 960, and the per-frame interface work (layout, raycasts of a held finger) without drawing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/loop/EngineState.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// The two hooks are cleared by hand as well, so that the interface step or drawing of one
// benchmark doesn't run in the next one's frames.
void ResetAll() {
    ResetEngineState();
    FrameLoop::hooks().uiStep = nullptr;
    FrameLoop::hooks().render = nullptr;
}

// Both anchors are the same point, so the size delta is the size itself and the position is the
// offset from that point. A rectangle that should follow its parent needs Stretch afterwards.
RectTransform* Rect(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                    glm::vec2 size) {
    auto* rt = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// A tree of about the content's size: a trunk and a two-tier crown, per-face colours.
std::shared_ptr<Mesh> TreeMesh() {
    auto tree = std::make_shared<Mesh>("tree");
    // The box is centred on its origin, so half its height of 1.2 lifts the trunk to stand on the
    // ground.
    tree->Append(*Mesh::Box({0.3f, 1.2f, 0.3f}, Color::FromBytes(110, 80, 50)),
                 glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.6f, 0)));
    // Tier 0 is 1.3 wide and spans heights 1.0 to 1.8; tier 1 is 0.9 wide, turned by 45 degrees,
    // and spans 1.7 to 2.5. The trunk ends at 1.2, so the parts overlap and show no gaps.
    for (int tier = 0; tier < 2; ++tier) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.4f + tier * 0.7f, 0));
        m = glm::rotate(m, glm::radians(45.0f * tier), glm::vec3(0, 1, 0));
        tree->Append(*Mesh::Box(glm::vec3(1.3f - tier * 0.4f, 0.8f, 1.3f - tier * 0.4f),
                                Color::FromBytes(70, 150, 70)),
                     m);
    }
    return tree;
}

// The map: ground and borders, `trees` trees with shadows, drops, a character, and the
// heads-up interface (top bar, buttons with icons and labels, an order strip, a touch panel).
void BuildScene(int trees) {
    // The camera has to exist before the first frame; the benchmark of the software renderer looks
    // it up again to move it.
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    cam->transform()->SetPosition({0, 14, -10});
    cam->transform()->LookAt({0, 0, 1});

    auto ground = Material::Create(Color::FromBytes(126, 178, 90));
    auto* g = GameObject::Create("Ground")->AddComponent<MeshRenderer>(Mesh::Plane(24), ground);
    g->SetSortingOrder(Drawable::kGroundOrder);
    auto treeMesh = TreeMesh();
    // White, so that the colours stored in the meshes show unchanged. Trees, drops and the
    // character share this one material.
    auto treeMat = Material::Create(Color::White());
    // A fixed seed gives the same map in each run, so timings can be compared. The order of the
    // draws is part of that: one more Random call shifts all positions after it.
    Random::Seed(7);
    for (int i = 0; i < trees; ++i) {
        GameObject* t = GameObject::Create("tree");
        t->transform()->SetPosition({Random::Range(-11.0f, 11.0f), 0, Random::Range(-11.0f, 11.0f)});
        t->transform()->SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
        t->AddComponent<MeshRenderer>(treeMesh, treeMat);
        t->AddComponent<GroundDecal>()->radius = 0.8f;
    }
    auto drop = Mesh::Box(glm::vec3(0.3f), Color::FromBytes(200, 160, 60));
    for (int i = 0; i < 30; ++i) {
        GameObject* d = GameObject::Create("branch");
        d->transform()->SetPosition({Random::Range(-6.0f, 6.0f), 0.2f, Random::Range(-6.0f, 6.0f)});
        d->AddComponent<MeshRenderer>(drop, treeMat);
    }
    GameObject* player = GameObject::Create("Player");
    player->AddComponent<MeshRenderer>(Mesh::Box({0.6f, 1.2f, 0.4f}, Color::FromBytes(230, 120, 90)),
                                       treeMat);
    player->AddComponent<GroundDecal>();

    AtlasBuilder icons("Icon", 512, 512);
    // The icons are used by number below: 0 to 3 in the counters, 4 to 6 on the order cards, 8 to
    // 11 on the buttons. Fewer than 12 would leave the last buttons without a sprite.
    for (int i = 0; i < 12; ++i) {
        Painter p = icons.Add("icon" + std::to_string(i), 96, 96);
        p.FillRoundedRect(4, 4, 88, 88, 18, Color(0.9f, 0.6f + i * 0.02f, 0.3f));
        p.FillCircle(48, 48, 26, Color::White());
    }
    auto atlas = icons.Build();

    auto* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    Transform* canvas = root->transform();
    auto* touch = Rect("TouchPanel", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Fills the whole canvas, replacing the zero size given above. The clear image shows nothing
    // but gives the raycasts of a finger something to hit.
    touch->Stretch();
    touch->gameObject()->AddComponent<Image>()->color = Color::Clear();
    // The offset of -80 is half the height of 160, so the bar's upper edge meets the top of the
    // canvas.
    auto* bar = Rect("TopBar", canvas, {0.5f, 1}, {0, -80}, {1080, 160});
    bar->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.35f);
    bar->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 20;
    for (int i = 0; i < 4; ++i) {
        auto* slot = Rect("Counter", bar, {0.5f, 0.5f}, {0, 0}, {240, 120});
        slot->gameObject()->AddComponent<Image>()->SetSprite(atlas->GetSprite("icon" + std::to_string(i)));
        auto* label =
            Rect("Text", slot, {0.5f, 0.5f}, {40, 0}, {160, 80})->gameObject()->AddComponent<Text>();
        label->text = std::to_string(1250 * (i + 1)) + "K";
        label->fontSize = 44;
    }
    auto* strip = Rect("Orders", canvas, {0.5f, 0}, {0, 260}, {1040, 360});
    strip->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 16;
    for (int i = 0; i < 4; ++i) {
        auto* card = Rect("Card", strip, {0.5f, 0.5f}, {0, 0}, {248, 340});
        card->gameObject()->AddComponent<Image>()->color = Color(1, 0.97f, 0.9f);
        card->gameObject()->AddComponent<Button>();
        for (int k = 0; k < 3; ++k) {
            // Centres at -70, 0 and 70 leave 6 units between icons 64 wide, and the row of 204
            // fits the card of 248.
            auto* icon = Rect("Need", card, {0.5f, 0.5f}, {-70.0f + k * 70, 40}, {64, 64});
            icon->gameObject()->AddComponent<Image>()->SetSprite(
                atlas->GetSprite("icon" + std::to_string(4 + k)));
        }
        auto* label =
            Rect("Reward", card, {0.5f, 0.5f}, {0, -100}, {220, 60})->gameObject()->AddComponent<Text>();
        // Gives +70, +105, +140 and +175. The Chinese word makes the text need glyphs beyond the
        // Latin ones.
        label->text = "+" + std::to_string(35 * (i + 2)) + " 金币";
        label->fontSize = 40;
        label->alignment = TextAnchor::MiddleCenter;
    }
    for (int i = 0; i < 4; ++i) {
        // Centres at 300, 120, -60 and -240, so buttons 150 high stand 30 apart.
        auto* button = Rect("Button", canvas, {1, 0.5f}, {-90, 300.0f - i * 180}, {150, 150});
        button->gameObject()->AddComponent<Image>()->SetSprite(
            atlas->GetSprite("icon" + std::to_string(8 + i)));
    }
}

// The inner block sets the order of release: the scene is dropped by ResetAll, then the Renderer
// goes, then the SDL renderer it draws with, and last the surface under that. Moving the SDL calls
// into the block would leave the Renderer holding freed objects.
void BM_SoftwareFrameFullMap(benchmark::State& state) {
    ResetAll();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        auto renderer = std::make_unique<Renderer>(sdl, surface);
        BuildScene(static_cast<int>(state.range(0)));
        // One step of the loop lets the new objects start and settle before the first drawing.
        FrameLoop::Step(1.0f / 60);
        renderer->RenderFrame();  // textures and texts made outside the timing
        // The follow camera glides, so on-screen sizes keep changing.
        int frame = 0;
        Transform* cam = Camera::main() ? Camera::main()->transform() : nullptr;
        for (auto _ : state) {
            ++frame;
            // x swings between -3 and 3 and z between -11 and -9. The two rates differ, so views
            // don't soon repeat. No step of the frame loop runs here, so the figure is drawing
            // alone.
            if (cam) cam->SetPosition({3.0f * std::sin(frame * 0.02f), 14, -10 + std::cos(frame * 0.013f)});
            renderer->RenderFrame();
        }
        // Figures of the last frame drawn, not averages over the run.
        state.counters["triangles"] = renderer->lastFrame().triangles;
        state.counters["drawCalls"] = renderer->lastFrame().drawCalls;
        ResetAll();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
// 40 and 80 trees show how the cost grows with the map. Each is run five times and only the mean,
// median and spread are printed.
BENCHMARK(BM_SoftwareFrameFullMap)
    ->Arg(40)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One frame of logic with the interface: a finger held on the touch panel and moving, so every
// frame lays out the canvas and ray-casts it.
void BM_InterfaceFrameWithFingerDown(benchmark::State& state) {
    ResetAll();
    BuildScene(80);
    EventSystem::Install();
    // The press and the first frame after it are handled before the timing starts, so the loop
    // measures a finger already held.
    Input::PointerDown({270, 600});
    FrameLoop::Step(1.0f / 60);
    float x = 0;
    for (auto _ : state) {
        // The new input frame is opened before the move is fed in, and Step then works on both; a
        // move fed in first would belong to the frame before.
        Input::BeginFrame();
        // The finger goes right by 3 pixels a frame, between 170 and 370, then jumps back: from
        // 198 the next x is 201 - 200 = 1. It therefore moves in every frame and stays inside the
        // window.
        x = std::fmod(x + 3.0f, 200.0f);
        Input::PointerMove({170 + x, 600});
        FrameLoop::Step(1.0f / 60);
    }
    ResetAll();
}
BENCHMARK(BM_InterfaceFrameWithFingerDown)->Unit(benchmark::kMicrosecond);

// The same frame with no finger on the screen: only the widgets' own upkeep.
void BM_InterfaceFrameIdle(benchmark::State& state) {
    ResetAll();
    // The same map as with the finger down, so the difference between the two figures is what the
    // held finger costs.
    BuildScene(80);
    EventSystem::Install();
    FrameLoop::Step(1.0f / 60);
    for (auto _ : state) {
        Input::BeginFrame();
        FrameLoop::Step(1.0f / 60);
    }
    ResetAll();
}
BENCHMARK(BM_InterfaceFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
