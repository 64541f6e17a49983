// The preference store on disk, as the game uses it: reads (from memory), committed writes (each
// its own transaction, no sync on the caller's thread) and a gold change alone and inside a frame.
// Every latency figure gives the median, the 99th percentile and the worst (max_us).
// Run from a folder on the disk the game would use (the data folder is made below the current
// folder, or under $GROVE_BENCH_DIR).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/save/CurrencyLargeNumber.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path BenchFolder() {
    const char* dir = std::getenv("GROVE_BENCH_DIR");
    fs::path folder = fs::path(dir && *dir ? dir : fs::current_path()) / "store-bench-data";
    fs::remove_all(folder);
    return folder;
}

// Opens a fresh store for one benchmark and closes it afterwards.
struct Store {
    explicit Store() : folder(BenchFolder()) {
        engine::Log::SetStderr(false);
        engine::PlayerPrefs::Open(folder);
        engine::Log::SetStderr(true);
    }
    ~Store() {
        engine::PlayerPrefs::Close();
        fs::remove_all(folder);
    }
    fs::path folder;
};

// Keys like the game's: a family, a hyphen, an item.
std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("PropCount-branch" + std::to_string(i));
    return keys;
}

void ReportLatency(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    // How many calls took over a millisecond: the dropped frames they could cost.
    state.counters["over_1ms"] =
        static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}

void BM_CommittedIntWrite(benchmark::State& state) {
    Store store;
    auto keys = Keys(100);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int i = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine::PlayerPrefs::SetInt(keys[static_cast<size_t>(i) % keys.size()], i);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    ReportLatency(state, micros);
}
BENCHMARK(BM_CommittedIntWrite)->MinTime(2.0)->UseRealTime();

// A saved list of a few dozen records, as the map's trees or the orders are stored.
void BM_CommittedJsonListWrite(benchmark::State& state) {
    Store store;
    std::string json = "{\"List\":[";
    for (int i = 0; i < 40; ++i)
        json += std::string(i ? "," : "") + "{\"treeType\":\"tree" + std::to_string(i) +
                "\",\"x\":12.25,\"z\":-3.5,\"b_ripe\":true}";
    json += "]}";
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine::PlayerPrefs::SetString("SaveTreeData", json);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(json.size()));
    ReportLatency(state, micros);
}
BENCHMARK(BM_CommittedJsonListWrite)->MinTime(2.0)->UseRealTime();

// An archive change: the write, then Save, which asks the worker for a sync (batched).
void BM_WriteAndDurableSave(benchmark::State& state) {
    Store store;
    int i = 0;
    std::vector<double> micros;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine::PlayerPrefs::SetInt("PlayerExp", ++i);
        engine::PlayerPrefs::Save();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    state.SetItemsProcessed(state.iterations());
    ReportLatency(state, micros);
}
BENCHMARK(BM_WriteAndDurableSave)->MinTime(2.0)->UseRealTime();

void BM_Read(benchmark::State& state) {
    Store store;
    auto keys = Keys(100);
    for (size_t k = 0; k < keys.size(); ++k) engine::PlayerPrefs::SetInt(keys[k], static_cast<int>(k));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt(keys[i++ % keys.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Read);

// A preference read as the game makes it (GamePlayerPrefs: is the key there, then its value), in
// batches of 1000 so that the clock's own cost does not swamp the figure; median and worst batch
// per read.
void BM_GameRead(benchmark::State& state) {
    Store store;
    auto keys = Keys(100);
    for (size_t k = 0; k < keys.size(); ++k) grove::GamePlayerPrefs::SetInt(keys[k], static_cast<int>(k));
    std::vector<double> nanos;
    size_t i = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int n = 0; n < 1000; ++n)
            benchmark::DoNotOptimize(grove::GamePlayerPrefs::GetInt(keys[i++ % keys.size()], 0));
        nanos.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / 1000);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    std::sort(nanos.begin(), nanos.end());
    state.counters["median_ns"] = nanos[nanos.size() / 2];
    state.counters["max_ns"] = nanos.back();
}
BENCHMARK(BM_GameRead)->MinTime(1.0)->UseRealTime();

// The gold counter of the main screen: the component with its text, awake once built.
grove::CurrencyLargeNumber* GoldCounter() {
    engine::Tweens::Install();
    engine::World::BuildScope scope;
    auto* go = engine::GameObject::Create("Gold");
    auto* gold = go->AddComponent<grove::CurrencyLargeNumber>();
    gold->tx_Currency = go->AddComponent<engine::Text>();
    return gold;
}

// One gold change as the game makes it: the amount added, the counter's text, the listeners, the
// stored record written and Save asked for.
void BM_GoldChange(benchmark::State& state) {
    Store store;
    grove::CurrencyLargeNumber* gold = GoldCounter();
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        auto t0 = Clock::now();
        gold->Add(137);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    state.SetItemsProcessed(state.iterations());
    ReportLatency(state, micros);
}
BENCHMARK(BM_GoldChange)->MinTime(2.0)->UseRealTime();

// The same change inside a frame, as the game makes it: held by the frame's transaction and
// committed with the frame's other writes when the frame ends (the figure includes that commit).
// The argument is the pause between frames in microseconds: none as in the bot's headless runs,
// or some, as a windowed game waits for the display. The worst case is a commit that waits while
// the worker copies the end of the log, or, with no pause, one that finds the log at its most and
// waits for a whole sync.
void BM_GoldChangeInFrame(benchmark::State& state) {
    Store store;
    grove::CurrencyLargeNumber* gold = GoldCounter();
    const auto pause = std::chrono::microseconds(state.range(0));
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            engine::PlayerPrefs::Transaction frame;
            gold->Add(137);
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    state.SetItemsProcessed(state.iterations());
    ReportLatency(state, micros);
}
BENCHMARK(BM_GoldChangeInFrame)->Arg(0)->Arg(1000)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
