#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/data/utility.h"

namespace trivium {
namespace {

// Counts the generators made, each seeded from the seed source; restores the tick count after.
class ShuffleList : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::SetSeedSource([this] {
            ++generators;
            return seed;
        });
    }
    void TearDown() override { engine::Random::SetSeedSource(nullptr); }

    int generators = 0;
    uint32_t seed = 7;
};

TEST_F(ShuffleList, EmptyAndSingleListsStayAsTheyAreAndDrawNothing) {
    std::vector<int> empty;
    std::vector<std::string> one = {"only"};
    Utility::ShuffleList(empty);
    Utility::ShuffleList(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    EXPECT_EQ(generators, 0);
}

TEST_F(ShuffleList, FourElementsComeOutAsAPermutationFromOneFreshGenerator) {
    const std::array<int, 4> original = {0, 1, 2, 3};
    std::vector<std::array<int, 4>> seen;
    for (seed = 0; seed < 64; ++seed) {
        std::array<int, 4> list = original;
        Utility::ShuffleList(list);
        EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin())) << "seed " << seed;
        if (std::find(seen.begin(), seen.end(), list) == seen.end()) seen.push_back(list);
    }
    EXPECT_EQ(generators, 64) << "one generator per call";
    // Fisher-Yates can reach all 24 orders; 64 seeds should show most of them.
    EXPECT_GE(seen.size(), 12u);
}

TEST_F(ShuffleList, TheSameSeedGivesTheSameOrder) {
    std::vector<std::string> a = {"a", "b", "c", "d", "e", "f"};
    std::vector<std::string> b = a;
    Utility::ShuffleList(a);
    Utility::ShuffleList(b);
    EXPECT_EQ(a, b);
}

TEST_F(ShuffleList, FollowsTheDrawsOfItsGeneratorFromTheEnd) {
    // The same steps by hand with a generator of the same seed: k in [0, n), then swap k and n-1.
    std::vector<int> expected = {10, 20, 30, 40, 50};
    engine::Random replay(seed);
    for (size_t n = expected.size(); n > 1; --n) std::swap(expected[replay.Range(0, static_cast<int>(n))], expected[n - 1]);

    std::vector<int> list = {10, 20, 30, 40, 50};
    Utility::ShuffleList(list);
    EXPECT_EQ(list, expected);
}

}  // namespace
}  // namespace trivium
