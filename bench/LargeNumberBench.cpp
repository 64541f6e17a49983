// Big-number arithmetic and display: gold changes on every order and every upgrade price shown.
#include <benchmark/benchmark.h>

#include "game/save/LargeNumberController.h"

namespace {

using grove::LargeNumberController;
using grove::Scientific;

void BM_AddBalance(benchmark::State& state) {
    Scientific gold = LargeNumberController::ToScientificCountForTemp("123456789012345");
    const Scientific reward = LargeNumberController::ToScientificCountForTemp("987654321987");
    for (auto _ : state) {
        LargeNumberController::AddBalance(gold, reward);
        benchmark::DoNotOptimize(gold);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddBalance);

void BM_MultiplyBalance(benchmark::State& state) {
    const Scientific price = LargeNumberController::ToScientificCountForTemp("960999123");
    Scientific value = price;
    for (auto _ : state) {
        value.scientificCounts = price.scientificCounts;
        LargeNumberController::MultiplyBalance(value, 76);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MultiplyBalance);

void BM_ToText(benchmark::State& state) {
    const Scientific gold = LargeNumberController::ToScientificCountForTemp("1234567890");
    for (auto _ : state) benchmark::DoNotOptimize(LargeNumberController::ToText(gold));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToText);

void BM_ParseDigitText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LargeNumberController::ToScientificCountForTemp("1500000000000000000000"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDigitText);

}  // namespace

BENCHMARK_MAIN();
