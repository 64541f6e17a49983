// Cost of the recycling list's work per frame while a list of 10,000 rows scrolls steadily, and
// how many heap allocations that work makes once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/EngineState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/ListScrollRect.h"

namespace {
// Atomic because the replaced operator new below serves the whole program, whatever thread
// allocates. Relaxed order is enough for a plain count.
std::atomic<long long> g_allocations{0};
}  // namespace

// Replaces the global operator for the whole program, libraries linked in included; the default
// array form ends up here too. A size of 0 becomes 1 because malloc(0) may return null, which here
// must mean that memory ran out.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may call this form where it knows the size. Both forms must end in free, as the
// memory came from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

engine::RectTransform* Rect(const char* name, engine::Transform* parent, glm::vec2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = go->transformAs<engine::RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

void BM_ListScroll(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    auto* canvasGo = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvasGo->AddComponent<engine::Canvas>()->UpdateRootRect();
    engine::RectTransform* view = Rect("View", canvasGo->transform(), {1000, 1400});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::RectTransform* content = Rect("Content", view, {0, 0});
    // Anchor and pivot sit at the top left corner, so a growing y moves the content up and brings
    // later rows into view.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    scroll->content = content;
    auto* list = content->gameObject()->AddComponent<grove::ListScrollRect>();
    list->mScrollRect = scroll;
    list->CellSize = {500, 120};
    list->columns = 2;
    // What an owner does with a rebound row: note which data row it shows.
    std::vector<int> shown(64, -1);
    // The index is not checked, so the list must use fewer than 64 row objects. The view shows
    // 1400 / 120, about 12 lines of two, so some 24 and a few spare.
    list->ED_UpdateItem += [&shown](int model, int data) { shown[static_cast<size_t>(model)] = data; };
    list->ListViewTranCount(rows, [view](int, int) { return Rect("Row", nullptr, {480, 110}); });

    const float end = list->mRectSelf->rect().height - 1400;
    float y = 0, speed = 37;  // canvas units a frame, about a fast fling
    auto frame = [&] {
        y += speed;
        // Turns round at either end. From y = 10 at speed -37 the step gives -27; adding 2 x 37
        // gives 47, one step back from 10.
        if (y > end || y < 0) {
            speed = -speed;
            y += 2 * speed;
        }
        content->SetAnchoredPosition({0, y});
        // Called directly and not through the frame loop, so the figure holds the list's work
        // alone.
        list->WrapContent(false);
    };
    // 200 x 37 = 7400 units, over five views, so rows have been recycled and buffers have grown
    // before the counting starts.
    for (int i = 0; i < 200; ++i) frame();  // warm
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        // Read right around the frame, which leaves allocations of the benchmark library out of
        // the count.
        long long before = g_allocations.load(std::memory_order_relaxed);
        frame();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
        benchmark::DoNotOptimize(shown.data());
    }
    state.counters["rows"] = rows;
    state.counters["row_objects"] = static_cast<double>(list->mlis_ModelData.size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    engine::ResetEngineState();
}
// The fixed number of passes makes each run scroll the same way, so the allocation counts can be
// compared.
BENCHMARK(BM_ListScroll)->Arg(10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
