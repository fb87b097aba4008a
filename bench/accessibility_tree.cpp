// Building the accessibility tree's node list on the game's busiest screens (the main menu and a
// four-answer question), as the web host does after every frame that ran, and the comparison with
// the last list that decides whether the page is told.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/scenes.h"
#include "engine/core/log.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/input/accessibility_tree.h"

using namespace engine;

static void BuildOn(benchmark::State& state, const std::string& scene) {
    Log::SetEcho(false);
    std::string data = (std::filesystem::temp_directory_path() / "trivium-bench-a11y").string();
    std::filesystem::create_directories(data);
    HeadlessHost host({TRIVIUM_ASSETS, data});
    app::RegisterScenes(host.world());
    if (!host.StartScene(scene)) {
        state.SkipWithError(("no scene " + scene).c_str());
        return;
    }
    host.Advance(3);  // past the entry animations: the screen at rest
    AccessibilityTree tree(host.world());
    tree.Update();
    for (auto _ : state) benchmark::DoNotOptimize(tree.Update());
    state.counters["nodes"] = static_cast<double>(tree.nodes().size());
}

static void BM_AccessibleNodesMainMenu(benchmark::State& state) { BuildOn(state, "MenuScene"); }
static void BM_AccessibleNodesTextABCD(benchmark::State& state) { BuildOn(state, "PanelChoiceTextABCD"); }
static void BM_AccessibleNodesKeyboard(benchmark::State& state) { BuildOn(state, "PanelKeyboard"); }
BENCHMARK(BM_AccessibleNodesMainMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AccessibleNodesTextABCD)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AccessibleNodesKeyboard)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
