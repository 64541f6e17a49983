// Engine overhead of one frame with many live behaviours (their hooks do next to nothing).
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/loop/EngineState.h"
#include "engine/loop/FrameLoop.h"

namespace {

struct Ticker : engine::Behaviour {
    ENGINE_CLONEABLE(Ticker)
    int updates = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++updates; }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    {
        engine::World::BuildScope scope;
        for (int i = 0; i < count; ++i) engine::GameObject::Create("t")->AddComponent<Ticker>();
    }
    engine::FrameLoop::Step(1.0f / 60);  // run the Starts outside the timing
    for (auto _ : state) engine::FrameLoop::Step(1.0f / 60);
    state.counters["behaviours"] = static_cast<double>(engine::World::LiveCount());
    engine::ResetEngineState();
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
