// Start-up of the data manager on a large generated catalogue (100,000 questions over the seven
// files, about 26 MB of JSON, and 10,000 for the per-question comparison), against a plain read
// of the same bytes and, in the same run, a simdjson DOM parse of them: the floor a reader that
// builds records can be held to.
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "game/data/catalogue_loader.h"
#include "game/data/game_data_manager.h"
#include "bench/catalogue.h"

namespace {

using bench::Catalogue;
using bench::TheCatalogue;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The reference: each file read and parsed into a simdjson DOM, every string and number left
// where the parser put it.
size_t DomParseAll(const Catalogue& c, simdjson::dom::parser& parser) {
    size_t elements = 0;
    for (const std::string& f : c.files) {
        simdjson::dom::element root;
        if (parser.load(f).get(root)) std::abort();
        simdjson::dom::array questions;
        if (root["questions"].get_array().get(questions) == simdjson::SUCCESS) elements += questions.size();
    }
    return elements;
}

// The plainest whole-file read: size it, then one read into the string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void BM_ReadContentBytes(benchmark::State& state) {
    Catalogue& c = TheCatalogue();
    for (auto _ : state) {
        size_t total = 0;
        for (const std::string& f : c.files) total += ReadAll(f).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
    state.counters["MB"] = static_cast<double>(c.bytes) / 1e6;
}

// From building the menu scene to the end of the manager's start-up (content, progress load and
// save); the host's creation and the catalogue's teardown are not counted.
void BM_DataManagerStartup(benchmark::State& state) {
    Catalogue& c = TheCatalogue();
    engine::Log::SetEcho(false);
    size_t questions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(c.data + "/userData.dat");
        {
            engine::HeadlessHost host({c.assets, c.data});
            host.world().scenes().Register("MenuScene", [](engine::World& w) {
                w.Create("GameDataManager")->Add<trivium::GameDataManager>();
            });
            state.ResumeTiming();
            host.StartScene("MenuScene");
            host.Step();
            state.PauseTiming();
            if (!host.platform().fatalErrors().empty()) {
                state.SkipWithError(host.platform().fatalErrors().front().c_str());
                break;
            }
            questions = trivium::GameDataManager::Instance->questions.size();
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
    state.counters["questions"] = static_cast<double>(questions);
    state.counters["MB"] = static_cast<double>(c.bytes) / 1e6;
}

// The content part of start-up (every file read, parsed into the records and held to the
// structural rules) next to the DOM parse of the same files, paired run by run: the game's time is
// the benchmark's, the counters give the reference, their ratio and the time per question
// (compare it between the two sizes). Freeing the records is not counted.
void BM_ContentAgainstDomParse(benchmark::State& state) {
    Catalogue& c = TheCatalogue(static_cast<int>(state.range(0)));
    engine::Log::SetEcho(false);
    simdjson::dom::parser parser;
    engine::HeadlessHost host({c.assets, c.data});
    double game = 0, reference = 0;
    size_t questions = 0;
    for (auto _ : state) {
        std::string error;
        trivium::Catalogue loaded;
        auto t0 = Clock::now();
        // Read as the platform reads, parsed and checked as start-up does.
        auto failure = trivium::LoadCatalogue(
            [&](const std::string& name) { return host.platform().ReadFile(c.assets + "/content/" + name); }, loaded);
        auto t1 = Clock::now();
        bool ok = !failure;
        if (failure) error = *failure;
        double seconds = Seconds(t1 - t0);
        questions = loaded.questions.size();
        benchmark::DoNotOptimize(DomParseAll(c, parser));
        auto t2 = Clock::now();
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
        game += seconds;
        reference += Seconds(t2 - t1);
        state.SetIterationTime(seconds);
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["questions"] = static_cast<double>(questions);
    state.counters["MB"] = static_cast<double>(c.bytes) / 1e6;
    state.counters["dom_ms"] = reference / runs * 1e3;
    state.counters["ratio"] = reference > 0 ? game / reference : 0;
    state.counters["us_per_question"] = questions ? game / runs / static_cast<double>(questions) * 1e6 : 0;
}

BENCHMARK(BM_ReadContentBytes)->Unit(benchmark::kMillisecond);
// Before the manager's start-up: that fixes the allocator's thresholds for the rest of the
// process, and the comparison with the DOM parse is made as a fresh start-up makes it.
BENCHMARK(BM_ContentAgainstDomParse)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DataManagerStartup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
