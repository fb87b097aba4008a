// Start-up of the data manager on a large generated catalogue (100,000 questions over the seven
// files, about 25 MB of JSON), against a plain read of the same bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "game/data/game_data_manager.h"

namespace {

constexpr int kQuestions = 100000;
constexpr int kLevels = 20;

const char* const kFiles[] = {"textAbcdQuestions.json",      "textTrueFalseQuestions.json",
                              "pickEarliestQuestions.json",  "arrangeEventsQuestions.json",
                              "imageGuessQuestions.json",    "imageTextAbcdQuestions.json",
                              "imageTrueFalseQuestions.json"};

std::string Uuid(int i) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-4%03x-8%03x-%012x", static_cast<unsigned>(i * 2654435761u), i & 0xffff,
                  i % 4096, (i * 7) % 4096, static_cast<unsigned>(i) * 40503u);
    return buf;
}

std::string Text(const char* what, int i) {
    return std::string(what) + " number " + std::to_string(i) + "?";
}

// One entry of file `kind` (0..6), one entry a line.
std::string Entry(int kind, int i) {
    static const char* kType[] = {"text", "text", "text", "text", "image", "image", "image"};
    static const char* kAnswerType[] = {"text_abcd", "tf", "pick_earliest", "arrange_events", "guess", "text_abcd", "tf"};
    std::ostringstream e;
    e << "    {\"type\": \"" << kType[kind] << "\", \"category\": \"general-" << (i % kLevels + 1)
      << "\", \"answerType\": \"" << kAnswerType[kind] << "\", \"uuid\": \"" << Uuid(i) << "\", ";
    if (kind != 2 && kind != 3) e << "\"question\": \"" << Text("Question", i) << "\", ";
    if (kind >= 4) e << "\"image\": \"pictures/picture-" << i % 500 << ".jpg\", ";
    e << "\"answer\": {";
    switch (kind) {
        case 0:
        case 5:
            e << "\"answers\": [\"First answer " << i << "\", \"Second answer\", \"Third answer\", \"Fourth answer\"], "
              << "\"correctAnswer\": " << i % 4;
            break;
        case 1:
        case 6: e << "\"correctAnswer\": " << (i % 2 ? "true" : "false"); break;
        case 2:
            e << "\"event1\": \"" << Text("The first event", i) << "\", \"event2\": \"" << Text("The second event", i)
              << "\", \"correctAnswer\": " << i % 2;
            break;
        case 3:
            for (int k = 1; k <= 4; ++k)
                e << "\"event" << k << "\": \"Event " << k << " of question " << i << "\"" << (k < 4 ? ", " : "");
            break;
        case 4: e << "\"correctAnswer\": \"Answer number " << i << "\""; break;
    }
    e << "}}";
    return e.str();
}

struct Catalogue {
    std::string assets;
    std::string data;
    size_t bytes = 0;
    std::vector<std::string> files;

    Catalogue() {
        std::string root = (std::filesystem::temp_directory_path() / "trivium-bench-XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        assets = root + "/assets";
        data = root + "/data";
        std::filesystem::create_directories(assets + "/content");
        std::filesystem::create_directories(data);
        std::ostringstream cats;
        cats << "{\n  \"categories\": [\n    {\"id\": \"general\", \"name\": \"General\", \"categoryPointsNeeded\": 0, "
                "\"mixedPointsForAnswer\": 0, \"mixedPointsCategory\": true, \"categoryImage\": \"\", "
                "\"categoryColor\": \"#00BCD2\", \"categories\": [\n";
        for (int l = 1; l <= kLevels; ++l)
            cats << "      {\"id\": \"general-" << l << "\", \"name\": \"Level " << l << "\", \"categoryPointsNeeded\": "
                 << l * 10 << ", \"mixedPointsForAnswer\": " << l << ", \"mixedPointsCategory\": true, "
                 << "\"categoryImage\": \"\", \"categoryColor\": \"#009030\"}" << (l < kLevels ? ",\n" : "\n");
        cats << "    ]}\n  ],\n  \"questions\": []\n}\n";
        Write("categories.json", cats.str());
        int next = 0;
        for (int kind = 0; kind < 7; ++kind) {
            int count = kQuestions / 7 + (kind < kQuestions % 7 ? 1 : 0);
            std::string text = "{\n  \"questions\": [\n";
            for (int k = 0; k < count; ++k) text += Entry(kind, next++) + (k + 1 < count ? ",\n" : "\n");
            text += "  ]\n}\n";
            Write(kFiles[kind], text);
        }
    }
    ~Catalogue() {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(assets).parent_path(), ec);
    }
    void Write(const std::string& name, const std::string& text) {
        std::string path = assets + "/content/" + name;
        std::ofstream(path, std::ios::binary) << text;
        files.push_back(path);
        bytes += text.size();
    }
};

Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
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

BENCHMARK(BM_ReadContentBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataManagerStartup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
