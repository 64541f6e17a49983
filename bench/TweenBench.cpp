// Cost of one tween step with many running tweens (moves, scales and value tweens, as a busy
// screen of cards, drops and counters has).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/loop/EngineState.h"
#include "engine/tween/Tweens.h"

namespace {

// The tweens are dealt over three kinds by i % 3: with 5000 that gives 1667 moves, 1667 scales and
// 1666 value tweens. Each loops without end, so the load stays the same from step to step.
void BM_TweenStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Sized once and never grown, because the value tweens keep raw pointers into it.
    std::vector<float> values(count);
    for (int i = 0; i < count; ++i) {
        engine::Transform* t = engine::GameObject::Create("t")->transform();
        switch (i % 3) {
            case 0:
                engine::Tweens::Move(t, {1, 2, 3}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 1:
                engine::Tweens::Scale(t, 2.0f, 0.7f)
                    .SetEase(engine::Ease::OutBack)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            default:
                float* v = &values[i];
                engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f)
                    .SetLoops(-1)
                    .SetUpdate(true);
        }
    }
    // No frame loop runs here, so the frame time is written by hand, scaled and unscaled alike,
    // once for all steps.
    engine::TimeState& time = engine::Time::state();
    time.deltaTime = time.unscaledDeltaTime = 1.0f / 60;
    for (auto _ : state) {
        engine::Tweens::Step();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = engine::Tweens::Count();
    engine::ResetEngineState();
}
BENCHMARK(BM_TweenStep)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
