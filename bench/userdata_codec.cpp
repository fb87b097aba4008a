// Encoding and decoding a large progress in memory: 20 categories with points and 20,000 answered
// uuids over 20 levels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/data/user_data_file.h"

namespace {

trivium::UserData LargeProgress() {
    trivium::UserData data = trivium::DefaultUserData();
    for (int c = 0; c < 20; ++c) data.categoryPoints["category-" + std::to_string(c)] = c * 150;
    for (int level = 0; level < 20; ++level) {
        auto& uuids = data.categoryQuestionsAsked["level-" + std::to_string(level)];
        for (int q = 0; q < 1000; ++q) {
            char uuid[37];
            std::snprintf(uuid, sizeof uuid, "%08x-%04x-4%03x-8%03x-%012x", level * 7919 + q, q, level, q & 0xfff,
                          level * 100000 + q);
            uuids.push_back(uuid);
        }
    }
    return data;
}

void BM_EncodeUserData(benchmark::State& state) {
    const trivium::UserData data = LargeProgress();
    size_t size = 0;
    for (auto _ : state) {
        auto bytes = trivium::EncodeUserData(data);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeUserData)->Unit(benchmark::kMicrosecond);

// As a game that saves often would do it: one output buffer kept between saves. The fresh-vector
// form above also pays the kernel for the buffer's new pages each time.
void BM_EncodeUserDataIntoBuffer(benchmark::State& state) {
    const trivium::UserData data = LargeProgress();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        trivium::EncodeUserData(data, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_EncodeUserDataIntoBuffer)->Unit(benchmark::kMicrosecond);

void BM_DecodeUserData(benchmark::State& state) {
    const auto bytes = trivium::EncodeUserData(LargeProgress());
    for (auto _ : state) {
        auto data = trivium::DecodeUserData(bytes);
        if (!data) state.SkipWithError(data.ErrorMessage().c_str());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_DecodeUserData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
