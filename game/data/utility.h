// Small shared helpers of the game that belong to no screen.
#pragma once
#include <iterator>
#include <utility>

#include "engine/core/random.h"

namespace trivium {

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
