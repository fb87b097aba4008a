// Pseudo-random numbers. Each use makes its own generator seeded from the frame clock's tick count,
// so a run on the virtual clock repeats exactly. Not for anything secret.
#pragma once
#include <cstdint>
#include <functional>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    // A generator seeded with the current tick count (or the test's seed source, if set).
    static Random FromTickCount();
    // Replaces where FromTickCount takes its seed; pass nullptr to go back to the tick count.
    static void SetSeedSource(std::function<uint32_t()> source);
    // Makes FromTickCount read this clock's tick count; the host sets it.
    static void SetTickSource(std::function<uint32_t()> source);
    static uint32_t CurrentSeed();

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [0, 1).
    float Value();

private:
    std::mt19937 engine_;
};

}  // namespace engine
