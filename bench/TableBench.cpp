// Parsing every shipped table, once with their texts already in memory and once reading
// them from the assets folder as the game's first look-up does. Target: at most 5 ms in all.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/config/ConfigManager.h"
#include "game/config/Tables.h"
#include "game/services/OrbUtils.h"

namespace {

size_t ParseAll() {
    size_t records = 0;
    grove::Tables::ForEach([&]<class T>() { records += T::Dic().size(); });
    return records;
}

void Setup() {
    engine::Log::SetStderr(false);
    engine::Resources::Clear();
    engine::Resources::SetAssetsRoot(GROVE_ASSETS_DIR);
    grove::OrbUtils::SetLanguage("english");
}

void BM_ParseTablesFromMemory(benchmark::State& state) {
    Setup();
    for (const std::string& name : grove::TableResourceNames()) {
        std::string path = grove::ConfigManager::ResourcePath(name);
        engine::Resources::RegisterText(path, engine::Resources::LoadText(path).value_or(""));
    }
    size_t records = 0;
    for (auto _ : state) {
        grove::ConfigManager::Reset();
        records = ParseAll();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(records);
    engine::Resources::Clear();
}
BENCHMARK(BM_ParseTablesFromMemory)->Unit(benchmark::kMillisecond);

void BM_ParseTablesFromDisk(benchmark::State& state) {
    Setup();
    for (auto _ : state) {
        grove::ConfigManager::Reset();
        benchmark::DoNotOptimize(ParseAll());
    }
}
BENCHMARK(BM_ParseTablesFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
