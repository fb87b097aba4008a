// Small shared helpers of the game that belong to no screen.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/core/random.h"

namespace trivium {

// Points come from the progress file and the content as any int the file holds; arithmetic on them
// is done wide and clamped to the int range, so no file can make it overflow.
inline int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
inline int ClampedAdd(int a, int b) { return ClampToInt(int64_t{a} + b); }
inline int ClampedSub(int a, int b) { return ClampToInt(int64_t{a} - b); }
inline int ClampedMul(int a, int b) { return ClampToInt(int64_t{a} * b); }

struct Utility {
    // Shuffles any indexable list in place (Fisher-Yates from the end) with a generator made for
    // this call and seeded from the tick count. A list of 0 or 1 elements is left alone and no
    // generator is made, so it draws no number.
    template <class List>
    static void ShuffleList(List& list) {
        auto n = std::size(list);
        if (n < 2) return;
        engine::Random random = engine::Random::FromTickCount();
        while (n > 1) {
            auto k = static_cast<decltype(n)>(random.Range(0, static_cast<int>(n)));
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }
};

}  // namespace trivium
