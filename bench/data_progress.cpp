// Saving and loading the progress file with 20,000 answered uuids over 20 levels and 20 categories
// with points, through the manager's real paths (atomic write with fsync, read, decode), and the
// in-memory and file parts on their own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/atomic_file.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/user_data_file.h"
#include "game/settings.h"

namespace trivium {

// The benchmark's way to the private loader.
struct GameDataManagerAccess {
    static auto LoadUserData(GameDataManager& manager) { return manager.LoadUserData(); }
    // Returns a reference, so the encoding benchmark does not pay for copying the maps.
    static const UserData& Record(const GameDataManager& manager) { return manager.progress_; }
};

namespace {

constexpr int kLevels = 20;
constexpr int kUuidsPerLevel = 1000;

// Gives a fixed, uuid-shaped text for each index. Multiplying by an odd number modulo 2^32 maps
// different indexes to different first groups, so no two texts are equal. Index 1 gives
// "9e3779b1-0001-4001-8007-000000009e37". The 36 characters and the ending zero fit in the 40
// bytes.
std::string Uuid(int i) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-4%03x-8%03x-%012x", static_cast<unsigned>(i * 2654435761u), i & 0xffff,
                  i % 4096, (i * 7) % 4096, static_cast<unsigned>(i) * 40503u);
    return buf;
}

// The data shared by all the benchmarks here: a headless host on its own temporary folder, the
// filled manager living in that host's world, and the encoded bytes of the same record. `manager`
// points into the host, so it is valid only while the host exists.
struct Progress {
    std::string root;
    std::unique_ptr<engine::HeadlessHost> host;
    GameDataManager* manager = nullptr;
    std::vector<uint8_t> bytes;

    Progress() {
        engine::Log::SetEcho(false);
        root = (std::filesystem::temp_directory_path() / "trivium-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside `root` itself, so from here on `root` holds the real
        // folder name.
        if (!mkdtemp(root.data())) std::abort();
        host = std::make_unique<engine::HeadlessHost>(engine::HeadlessOptions{TRIVIUM_FIXTURES, root});
        // A minimal scene under the menu's name, with nothing but the data manager in it, so no
        // other game object takes part.
        host->world().scenes().Register("MenuScene", [](engine::World& w) {
            w.Create("GameDataManager")->Add<GameDataManager>();
        });
        host->StartScene("MenuScene");
        host->Step();
        // Read only after the scene has started and one step has run. Without a manager, or after
        // a fatal error, there is nothing to measure and the program aborts.
        manager = GameDataManager::Instance;
        if (!manager || !host->platform().fatalErrors().empty()) std::abort();
        // The points differ by category: "category-3" gets 3 * 37 = 111.
        for (int c = 0; c < kLevels; ++c) manager->categoryPoints["category-" + std::to_string(c)] = c * 37;
        // Runs on across the levels, so no uuid is repeated: level 2 gets the indexes 2000 to
        // 2999.
        int next = 0;
        for (int l = 0; l < kLevels; ++l) {
            auto& asked = manager->categoryQuestionsAsked["category-" + std::to_string(l) + "-level"];
            for (int k = 0; k < kUuidsPerLevel; ++k) asked.push_back(Uuid(next++));
        }
        manager->credits = 35;
        // Puts the file on disk before any timing, so a load benchmark has something to read even
        // when it is run by itself.
        if (!manager->SaveUserData()) std::abort();
        bytes = EncodeUserData(Record(), settings::kProgressLibraryName);
    }
    ~Progress() {
        // The host goes first, so that it no longer exists when its data folder is deleted. Left
        // to the member destructors, it would outlive the folder.
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Copies the manager's public fields into a separate record; used once, to make `bytes`.
    UserData Record() const {
        UserData d;
        d.categoryPoints = manager->categoryPoints;
        d.categoryQuestionsAsked = manager->categoryQuestionsAsked;
        d.credits = manager->credits;
        d.showAds = manager->showAds;
        d.showRatePopupCounter = manager->showRatePopupCounter;
        return d;
    }
    std::string path() const { return root + "/userData.dat"; }
};

Progress& TheProgress() {
    // Built on the first call, inside a benchmark's setup and outside its timed loop, then kept
    // until the program exits.
    static Progress progress;
    return progress;
}

void BM_SaveUserData(benchmark::State& state) {
    Progress& p = TheProgress();
    for (auto _ : state)
        if (!p.manager->SaveUserData()) state.SkipWithError("save failed");
    state.counters["file_KB"] = static_cast<double>(p.bytes.size()) / 1024;
}

// What SaveUserData does before it touches the disk: the manager's own record (its live maps), encoded.
void BM_SaveUserData_InMemory(benchmark::State& state) {
    Progress& p = TheProgress();
    const UserData& record = GameDataManagerAccess::Record(*p.manager);
    for (auto _ : state) benchmark::DoNotOptimize(EncodeUserData(record, settings::kProgressLibraryName));
}

// Writes the bytes encoded beforehand, so no encoding is timed. The call's result converts to true
// on failure, the opposite of SaveUserData.
void BM_SaveUserData_FileOnly(benchmark::State& state) {
    Progress& p = TheProgress();
    for (auto _ : state)
        if (engine::WriteFileAtomically(p.path(), p.bytes)) state.SkipWithError("write failed");
}

void BM_LoadUserData(benchmark::State& state) {
    Progress& p = TheProgress();
    for (auto _ : state) benchmark::DoNotOptimize(GameDataManagerAccess::LoadUserData(*p.manager));
    // Checked once after the loop: fewer or more than the 20 levels means the timing was not of a
    // full load.
    if (p.manager->categoryQuestionsAsked.size() != kLevels) state.SkipWithError("load lost the levels");
}

// What LoadUserData does after the file is read: decoding, and the maps moved into the manager.
void BM_LoadUserData_InMemory(benchmark::State& state) {
    Progress& p = TheProgress();
    // The bytes are decoded afresh in each round because the maps are moved out of the result.
    // Freeing the maps of the round before falls inside the timed loop as well.
    for (auto _ : state) {
        auto decoded = DecodeUserData(std::span<const uint8_t>(p.bytes));
        if (!decoded) state.SkipWithError(decoded.ErrorMessage().c_str());
        p.manager->categoryPoints = std::move(decoded.Value().categoryPoints);
        p.manager->categoryQuestionsAsked = std::move(decoded.Value().categoryQuestionsAsked);
    }
}

void BM_LoadUserData_FileOnly(benchmark::State& state) {
    Progress& p = TheProgress();
    for (auto _ : state) benchmark::DoNotOptimize(p.host->platform().ReadFile(p.path()));
}

BENCHMARK(BM_SaveUserData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUserData_InMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUserData_FileOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUserData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUserData_InMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUserData_FileOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trivium

// Expands to the program's main function, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
