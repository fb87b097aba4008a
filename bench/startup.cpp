// Whole processes, spawned and waited for: `trivium --headless` playing a short script, next to
// the minimal SDL program in bench/reference (SDL, SDL_ttf and SDL_image started, the font opened,
// one PNG loaded, one 720 x 1280 frame drawn and presented), paired run by run in the same
// benchmark. Time is wall-clock; memory is the peak resident size the kernel reports at exit.
//   BM_StartToScreenshot      start to the first frame written as a PNG
//   BM_StartToFirstFrame      start to the first frame drawn, nothing written; ratio to the reference
//   BM_TourPeakMemory         a tour of the menus and a round, drawn at each stop; peak ratio to the reference
//   BM_ContentMemory          the peak 100,000 questions add over the shipped content, against their JSON size
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/catalogue.h"

extern char** environ;

namespace {

// <build>/bench/bench_startup -> <build>/app/trivium and <build>/bench/reference_minimal_sdl.
std::filesystem::path BuildFolder() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}
std::string GamePath() { return (BuildFolder() / "app" / "trivium").string(); }
std::string ReferencePath() { return (BuildFolder() / "bench" / "reference_minimal_sdl").string(); }

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

Run Spawn(const std::vector<std::string>& args) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    Run run;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// A folder for this benchmark's scripts, removed at exit.
struct Scratch {
    std::string dir;
    Scratch() {
        dir = std::filesystem::temp_directory_path().string() + "/trivium-bench-startup-" + std::to_string(getpid());
        std::filesystem::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Script(const std::string& name, std::string text) {
        if (auto at = text.find("DIR"); at != std::string::npos) text.replace(at, 3, dir);
        std::string path = dir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

std::vector<std::string> Game(const std::string& script, const std::string& assets = TRIVIUM_ASSETS) {
    return {GamePath(), "--headless", "--assets", assets, "--script", script};
}
std::vector<std::string> Reference() { return {ReferencePath(), TRIVIUM_ASSETS}; }

bool Present(benchmark::State& state) {
    for (const std::string& p : {GamePath(), ReferencePath()})
        if (!std::filesystem::exists(p)) {
            state.SkipWithError(("no program at " + p).c_str());
            return false;
        }
    return true;
}

// The game and the reference, alternately; the game's figure is the benchmark's own.
void Paired(benchmark::State& state, const std::vector<std::string>& game, bool memory) {
    if (!Present(state)) return;
    double gameTotal = 0, referenceTotal = 0, gamePeak = 0, referencePeak = 0;
    for (auto _ : state) {
        Run g = Spawn(game);
        Run r = Spawn(Reference());
        if (!g.ok || !r.ok) {
            state.SkipWithError(g.ok ? "the reference program failed" : "the game failed");
            break;
        }
        gameTotal += g.seconds;
        referenceTotal += r.seconds;
        gamePeak = std::max(gamePeak, g.peakMiB);
        referencePeak = std::max(referencePeak, r.peakMiB);
        state.SetIterationTime(g.seconds);
    }
    double runs = static_cast<double>(std::max<int64_t>(1, static_cast<int64_t>(state.iterations())));
    state.counters["reference_ms"] = referenceTotal / runs * 1e3;
    state.counters["peak_MiB"] = gamePeak;
    state.counters["reference_peak_MiB"] = referencePeak;
    if (memory) state.counters["peak_ratio"] = referencePeak > 0 ? gamePeak / referencePeak : 0;
    else state.counters["ratio"] = referenceTotal > 0 ? gameTotal / referenceTotal : 0;
}

void BM_StartToScreenshot(benchmark::State& state) {
    if (!Present(state)) return;
    std::string script = TheScratch().Script("shot.script", "shot DIR/first.png\n");
    for (auto _ : state)
        if (!Spawn(Game(script)).ok) {
            state.SkipWithError("the game failed");
            break;
        }
}

void BM_StartToFirstFrame(benchmark::State& state) {
    Paired(state, Game(TheScratch().Script("render.script", "render\n")), false);
}

// The main menu, the level choice, the first questions of a round (where the advertisement is
// loaded), back to the levels and the menu; each stop drawn.
constexpr const char* kTour =
    "wait 1\nrender\n"
    "tap StartButton\nwait 2.4\nrender\n"
    "tap-text Warm-up\nwait 3.5\nrender\nwait 5\nrender\n"
    "back\nwait 1.5\nrender\n"
    "back\nwait 1.5\nrender\n";

void BM_TourPeakMemory(benchmark::State& state) { Paired(state, Game(TheScratch().Script("tour.script", kTour)), true); }

// The same first frame on the shipped content and on 100,000 generated questions.
void BM_ContentMemory(benchmark::State& state) {
    if (!Present(state)) return;
    bench::Catalogue& c = bench::TheCatalogue(100000);
    c.LinkShippedAssets(TRIVIUM_ASSETS);
    std::string script = TheScratch().Script("content.script", "render\n");
    double shipped = 0, large = 0;
    for (auto _ : state) {
        Run s = Spawn(Game(script));
        Run l = Spawn(Game(script, c.assets));
        if (!s.ok || !l.ok) {
            state.SkipWithError("the game failed");
            break;
        }
        shipped = std::max(shipped, s.peakMiB);
        large = std::max(large, l.peakMiB);
        state.SetIterationTime(l.seconds);
    }
    double json = static_cast<double>(c.bytes) / (1024.0 * 1024.0);
    state.counters["shipped_peak_MiB"] = shipped;
    state.counters["large_peak_MiB"] = large;
    state.counters["added_MiB"] = large - shipped;
    state.counters["json_MiB"] = json;
    state.counters["added_per_json"] = json > 0 ? (large - shipped) / json : 0;
}

BENCHMARK(BM_StartToScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_TourPeakMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ContentMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
