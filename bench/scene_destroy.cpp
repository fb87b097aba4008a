// Leaving a screen of many elements: building a level list of N buttons (each with its picture,
// label and a running routine) and then destroying the scene, as leaving the list does.
#include <benchmark/benchmark.h>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {
struct Idle : Behaviour {
    Routine Loop() {
        for (;;) co_await Wait(1);
    }
};

void BuildList(World& w, int levels) {
    w.BeginBuild();
    Element* canvas = w.Create("Canvas");
    canvas->Add<Canvas>();
    Element* content = canvas->CreateChild("Content");
    for (int i = 0; i < levels; ++i) {
        Element* level = content->CreateChild("LevelButton");
        level->Add<Image>();
        level->Add<Button>();
        level->CreateChild("Label")->Add<Text>("Level " + std::to_string(i));
        if (i % 10 == 0) level->Add<Idle>();
    }
    w.EndBuild();
}
}  // namespace

static void BM_DestroyLevelList(benchmark::State& state) {
    Log::SetEcho(false);
    HeadlessHost host({"", "/tmp"});
    const int levels = static_cast<int>(state.range(0)) / 2;
    for (auto _ : state) {
        state.PauseTiming();
        BuildList(host.world(), levels);
        host.Step();
        for (auto* idle : host.world().roots()[0]->GetAllInChildren<Idle>()) idle->StartRoutine(idle->Loop());
        state.ResumeTiming();
        host.world().DestroySceneRoots();
    }
    state.counters["levels"] = levels;
}
// The argument is the list's elements (two a level). Leaving it must take time in step with them.
BENCHMARK(BM_DestroyLevelList)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
