// The icon atlas: building it (what start-up pays: cells packed, strokes recorded) and painting
// every page of it (what showing every icon at least once costs).
#include <benchmark/benchmark.h>

#include <set>

#include "content/atlases/Atlases.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "game/config/ConfigManager.h"
#include "game/services/OrbUtils.h"

namespace {

// Brings the process-wide state to the same point for both benchmarks, whichever runs first. The
// log is kept off stderr so that its lines don't mix with the results.
void Setup() {
    engine::Log::SetStderr(false);
    engine::Resources::Clear();
    engine::Resources::SetAssetsRoot(GROVE_ASSETS_DIR);
    grove::OrbUtils::SetLanguage("english");
    grove::ConfigManager::Reset();
}

void BM_BuildIconAtlas(benchmark::State& state) {
    Setup();
    for (auto _ : state) benchmark::DoNotOptimize(grove::content::BuildIconAtlas());
}
BENCHMARK(BM_BuildIconAtlas)->Unit(benchmark::kMillisecond);

void BM_PaintIconAtlas(benchmark::State& state) {
    Setup();
    size_t pixels = 0;
    for (auto _ : state) {
        auto atlas = grove::content::BuildIconAtlas();
        // Many icons share a page; the set keeps each page once, so none is painted or counted
        // twice.
        std::set<engine::Texture*> pages;
        for (const auto& name : atlas->names()) pages.insert(atlas->GetSprite(name)->texture.get());
        // Starts again in each pass, so the counter reports the area of one atlas and not the sum
        // over the passes.
        pixels = 0;
        for (engine::Texture* page : pages) {
            // Asking for the surface is what gets the page painted. The atlas is built anew in
            // each pass to have unpainted pages, so this time includes the build.
            benchmark::DoNotOptimize(page->surface());
            pixels += static_cast<size_t>(page->width()) * page->height();
        }
    }
    state.counters["page_pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_PaintIconAtlas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
