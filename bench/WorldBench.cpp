// The world at its largest: the level-100 map holding its cap of trees and 300 drops, every
// panel of the main screen open, the character walking circles under a dragging finger. One
// frame of game logic (also with 1000 and 3000 drops: the cost per drop must stay flat), and one
// frame drawn by the software renderer at 540 x 960.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/loop/EngineState.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/app/GameController.h"
#include "game/config/BranchTemplate.h"
#include "game/rules/DataManager.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/save/Archives.h"
#include "game/world/MapManager.h"
#include "game/world/PlayerMove.h"

namespace {

using namespace grove;

constexpr float kFrame = 1.0f / 60;
constexpr int kDrops = 300;
// The character circles inside this radius; nothing lies there, so nothing is harvested.
constexpr float kClearing = 5.5f;

class WorldScene {
  public:
    explicit WorldScene(int dropCount = kDrops) {
        Reset();
        dir_ = std::filesystem::temp_directory_path() / ("grove-world-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::DataFolder::Set(dir_.string());
        engine::PlayerPrefs::Open(dir_.string());
        engine::Resources::SetAssetsRoot(GROVE_ASSETS_DIR);
        engine::Random::Seed(11);
        engine::Audio::Init(false);
        engine::Tweens::Install();
        engine::Physics::Install();
        engine::EventSystem::Install();
        engine::Screen::SetSize(540, 960);
        content::RegisterAll();
        Archives::AddArchiveCount(ArchivesType::PlayerLevel, PlayerLevelManager::GetMaxLevel() - 1, "null");

        engine::SceneManager::LoadScene("GameScene");
        engine::SceneManager::ProcessPending();
        Step(30);
        MapManager* map = GameController::Instance->mapManager.get();
        DataManager& data = DataManager::Instance();
        auto outside = [&data] {
            glm::vec3 p;
            do p = data.GetMapRandom();
            while (glm::length(glm::vec2(p.x, p.z)) < kClearing);
            return p;
        };
        {
            // As in a frame: the map's lists are written once, not after every record.
            engine::PlayerPrefs::Transaction setUp;
            while (map->TreeCount() < MapManager::TreeCap())
                map->CreateTree(data.GetRandomTree(), MoveType::None, outside(), {1, 1, 1});
            const auto& kinds = BranchTemplate::Lis();
            for (int i = 0; i < dropCount; ++i)
                map->CreateBranch(kinds[static_cast<size_t>(i) % kinds.size()], {0, 0, 0}, MoveType::None,
                                  outside());
        }
        trees = map->TreeCount();
        drops = static_cast<int>(map->Drops().size());
        engine::Input::PointerDown({270, 620});
        Step(30);
    }
    ~WorldScene() {
        Reset();
        engine::PlayerPrefs::Close();
        engine::Audio::Shutdown();
        engine::Resources::Clear();
        std::filesystem::remove_all(dir_);
    }

    // One frame with the finger dragging round a circle: the character turns and walks circles.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            float t = static_cast<float>(++frame_) * 0.05f;
            engine::Input::PointerMove({270 + 60 * std::cos(t), 620 + 60 * std::sin(t)});
            engine::Clock::Advance(std::chrono::duration<double>(kFrame));
            engine::FrameLoop::Step(kFrame);
        }
    }
    int trees = 0;
    int drops = 0;

  private:
    static void Reset() {
        engine::ResetEngineState();
        engine::FrameLoop::hooks().render = nullptr;
    }
    std::filesystem::path dir_;
    int frame_ = 0;
};

void BM_WorldLogicFrame(benchmark::State& state) {
    WorldScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step();
    state.counters["trees"] = scene.trees;
    state.counters["drops"] = scene.drops;
}
BENCHMARK(BM_WorldLogicFrame)
    ->Arg(kDrops)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WorldSoftwareFrame(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        WorldScene scene;
        engine::Renderer renderer(sdl, surface);
        renderer.RenderFrame();  // textures and texts made outside the timing
        for (auto _ : state) {
            state.PauseTiming();
            scene.Step();
            state.ResumeTiming();
            renderer.RenderFrame();
        }
        state.counters["triangles"] = renderer.lastFrame().triangles;
        state.counters["drawCalls"] = renderer.lastFrame().drawCalls;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_WorldSoftwareFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
