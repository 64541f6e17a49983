// Parsing all eighteen shipped tables, once with their texts already in memory and once reading
// them from the assets folder as the game's first look-up does. Target: at most 5 ms in all.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/config/AchievementsTemplate.h"
#include "game/config/BranchTemplate.h"
#include "game/config/BuffTemplate.h"
#include "game/config/CharacterGainTemplate.h"
#include "game/config/ConfigManager.h"
#include "game/config/DrawTemplate.h"
#include "game/config/EquipTemplate.h"
#include "game/config/EquipUpgradeConsumptionTemplate.h"
#include "game/config/FinishedTemplate.h"
#include "game/config/GainTemplate.h"
#include "game/config/MapTemplate.h"
#include "game/config/MessageTemplate.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/config/PropTemplate.h"
#include "game/config/RarityEffectTemplate.h"
#include "game/config/SoundTemplate.h"
#include "game/config/StringTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/config/WeaponTemplate.h"
#include "game/services/OrbUtils.h"

namespace {

constexpr const char* kResources[] = {"AchievementsTemplate",
                                      "BranchTemplate",
                                      "BuffTemplate",
                                      "CharacterGainTemplate",
                                      "DrawTemplate",
                                      "EquipTemplate",
                                      "EquipUpgradeConsumptionTemplate",
                                      "FinishedTemplate",
                                      "GainTemplate",
                                      "MapTemplate",
                                      "MessageTemplate",
                                      "PlayerLevelTemplate",
                                      "PropTemplate",
                                      "RarityEffectTemplate",
                                      "SoundTemplate",
                                      "StringTemplate",
                                      "TreeTemplate",
                                      "WeaponTemplate"};

size_t ParseAll() {
    return grove::AchievementsTemplate::Dic().size() + grove::BranchTemplate::Dic().size() +
           grove::BuffTemplate::Dic().size() + grove::CharacterGainTemplate::Dic().size() +
           grove::DrawTemplate::Dic().size() + grove::EquipTemplate::Dic().size() +
           grove::EquipUpgradeConsumptionTemplate::Dic().size() + grove::FinishedTemplate::Dic().size() +
           grove::GainTemplate::Dic().size() + grove::MapTemplate::Dic().size() +
           grove::MessageTemplate::Dic().size() + grove::PlayerLevelTemplate::Dic().size() +
           grove::PropTemplate::Dic().size() + grove::RarityEffectTemplate::Dic().size() +
           grove::SoundTemplate::Dic().size() + grove::StringTemplate::Dic().size() +
           grove::TreeTemplate::Dic().size() + grove::WeaponTemplate::Dic().size();
}

void Setup() {
    engine::Log::SetStderr(false);
    engine::Resources::Clear();
    engine::Resources::SetAssetsRoot(GROVE_ASSETS_DIR);
    grove::OrbUtils::SetLanguage("english");
}

void BM_ParseTablesFromMemory(benchmark::State& state) {
    Setup();
    for (const char* name : kResources) {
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
