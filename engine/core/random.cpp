/*
 * Supplies seeds from a replaceable source and turns raw generator output into ranges and
 * fractions by its own arithmetic. An explicit seed source wins over the tick source, and with
 * neither set the seed is 0.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
std::function<uint32_t()>& SeedSource() {
    static std::function<uint32_t()> source;
    return source;
}
std::function<uint32_t()>& TickSource() {
    static std::function<uint32_t()> source;
    return source;
}
}  // namespace

uint32_t Random::CurrentSeed() {
    if (SeedSource()) return SeedSource()();
    if (TickSource()) return TickSource()();
    return 0;
}

Random Random::FromTickCount() { return Random(CurrentSeed()); }
void Random::SetSeedSource(std::function<uint32_t()> source) { SeedSource() = std::move(source); }
void Random::SetTickSource(std::function<uint32_t()> source) { TickSource() = std::move(source); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Own mapping instead of std::uniform_int_distribution, whose output differs between libraries.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Values at or above the largest multiple of span are drawn again, or low results would be
    // slightly favoured. For span 10 the limit is 4294967290, so the top six values are rejected.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t v;
    do v = engine_(); while (v >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(v % span));
}

// Keeps 24 bits, which a float holds exactly, so the largest result is (2^24 - 1) / 2^24 and never
// rounds up to 1.
float Random::Value() { return static_cast<float>(engine_() >> 8) / static_cast<float>(1u << 24); }

}  // namespace engine
