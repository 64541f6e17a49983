// Big-number arithmetic, display and the stored record: gold changes on every order and every
// upgrade price shown. bench/LargeNumberVsDecimal.sh runs the same operations on the same values
// in a JavaScript big-number library for comparison.
#include <benchmark/benchmark.h>

#include <string>

#include "game/save/LargeNumberController.h"

namespace {

using grove::LargeNumberController;
using grove::Scientific;

// Parsed on the first call and then kept, so the benchmarks don't time the parsing. They take
// copies of it wherever the operation changes its operand.
const Scientific& Gold() {
    static const Scientific v = LargeNumberController::ToScientificCountForTemp("123456789012345");
    return v;
}
const Scientific& Reward() {
    static const Scientific v = LargeNumberController::ToScientificCountForTemp("987654321987");
    return v;
}
const Scientific& Price() {
    static const Scientific v = LargeNumberController::ToScientificCountForTemp("960999123");
    return v;
}

// AddBalance changes its first operand in place, so gold keeps growing from pass to pass; it is
// not set back, which keeps a copy out of the timing.
void BM_AddBalance(benchmark::State& state) {
    Scientific gold = Gold();
    for (auto _ : state) {
        LargeNumberController::AddBalance(gold, Reward());
        benchmark::DoNotOptimize(gold);
    }
    // Lets the library report operations per second beside the time of one.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddBalance);

// A new value, as an immutable library gives one.
void BM_Addition(benchmark::State& state) {
    Scientific gold = Gold();
    for (auto _ : state) {
        // Makes the compiler assume that gold may have changed. Otherwise it could work out the
        // sum once, as the operands are the same in each pass.
        benchmark::DoNotOptimize(gold);
        benchmark::DoNotOptimize(LargeNumberController::Addition(gold, Reward()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Addition);

// An order's reward as the game adds it: an int, exactly.
void BM_AdditionOfInt(benchmark::State& state) {
    Scientific gold = Gold();
    int reward = 123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gold);
        benchmark::DoNotOptimize(reward);
        // The conversion from int is inside the timed loop on purpose: it is part of adding such a
        // reward.
        benchmark::DoNotOptimize(
            LargeNumberController::Addition(gold, LargeNumberController::ToScientificCountForInt(reward)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AdditionOfInt);

// Gold is about 125 times the reward, so the result stays positive, and since gold itself is left
// alone each pass subtracts from the same amount.
void BM_Subtraction(benchmark::State& state) {
    Scientific gold = Gold();
    for (auto _ : state) {
        benchmark::DoNotOptimize(gold);
        benchmark::DoNotOptimize(LargeNumberController::Subtraction(gold, Reward()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Subtraction);

void BM_MultiplyBalance(benchmark::State& state) {
    Scientific value = Price();
    for (auto _ : state) {
        // Set back in each pass, or the value would grow by a factor of 76 every time and soon be
        // far from any price. The copy is thus part of the figure.
        value = Price();
        LargeNumberController::MultiplyBalance(value, 76);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MultiplyBalance);

void BM_Multiplication(benchmark::State& state) {
    Scientific price = Price();
    float factor = 76;
    // Both operands are hidden from the compiler, the factor too, so that it can't specialise the
    // multiplication for the constant 76.
    for (auto _ : state) {
        benchmark::DoNotOptimize(price);
        benchmark::DoNotOptimize(factor);
        benchmark::DoNotOptimize(LargeNumberController::Multiplication(price, factor));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Multiplication);

void BM_Compare(benchmark::State& state) {
    Scientific gold = Gold(), other = Gold();
    // The two amounts end in 345 and 346 and agree in all the digits before, so the leading digits
    // alone can't settle the comparison.
    LargeNumberController::AddBalance(other, LargeNumberController::ToScientificCountForInt(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(gold);
        benchmark::DoNotOptimize(LargeNumberController::CompareTheSize(gold, other));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Compare);

// The result is a fresh text in each pass, so the figure includes building and releasing it.
void BM_ToText(benchmark::State& state) {
    const Scientific gold = LargeNumberController::ToScientificCountForTemp("1234567890");
    for (auto _ : state) benchmark::DoNotOptimize(LargeNumberController::ToText(gold));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToText);

void BM_ParseDigitText(benchmark::State& state) {
    // More than twenty digits, past the range of a 64-bit integer, so a parser can't take it in
    // one machine number.
    std::string text = "1500000000000000000000";
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(LargeNumberController::ToScientificCountForTemp(text));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDigitText);

// Writing alone; the counterpart below times reading the same record back.
void BM_RecordWrite(benchmark::State& state) {
    Scientific gold = Gold();
    for (auto _ : state) {
        benchmark::DoNotOptimize(gold);
        benchmark::DoNotOptimize(gold.ToRecord());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordWrite);

void BM_RecordRead(benchmark::State& state) {
    // Written once before the loop, so only the reading is timed.
    const std::string record = Gold().ToRecord();
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(Scientific::FromRecord(record, why));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordRead);

}  // namespace

BENCHMARK_MAIN();
