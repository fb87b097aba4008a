#include "engine/core/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Lists = engine::OrderedMap<std::string, std::vector<std::string>>;

std::vector<std::string> Keys(const Lists& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

// The game holds one level's list while other levels are added to the map.
TEST(OrderedMap, KeepsInsertionOrderAndValueAddressesWhileGrowing) {
    Lists map;
    // The reference is taken before 4999 more keys go in and is written through afterwards, so
    // storage that relocates its values on growth would leave it dangling.
    std::vector<std::string>& first = map["level-0"];
    std::vector<std::string> expected = {"level-0"};
    for (int i = 1; i < 5000; ++i) {
        map["level-" + std::to_string(i)].push_back("u");
        expected.push_back("level-" + std::to_string(i));
    }
    first.push_back("kept");
    EXPECT_EQ(Keys(map), expected);
    EXPECT_EQ(&map.at("level-0"), &first);
    EXPECT_EQ(map.at("level-0"), std::vector<std::string>{"kept"});
    EXPECT_EQ(map.find("level-4999")->second.size(), 1u);
}

TEST(OrderedMap, LooksUpWithoutAddingAndAddsOnlyThroughIndexerOrEmplace) {
    engine::OrderedMap<std::string, int> map;
    EXPECT_FALSE(map.contains("a"));
    EXPECT_EQ(map.find("a"), map.end());
    EXPECT_THROW((void)map.at("a"), std::out_of_range);
    EXPECT_TRUE(map.empty());
    map["b"] = 2;
    EXPECT_TRUE(map.emplace("a", 1).second);
    EXPECT_FALSE(map.emplace("b", 9).second);  // an existing key keeps its value and place
    map["b"] += 1;
    EXPECT_EQ(map, (engine::OrderedMap<std::string, int>{{"b", 3}, {"a", 1}}));
    // Equality covers the order too: b went in before a, so the same pairs listed the other way
    // round are unequal.
    EXPECT_NE(map, (engine::OrderedMap<std::string, int>{{"a", 1}, {"b", 3}}));
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains("b"));
    map["c"] = 4;
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at("c"), 4);
}

// The index points into the entries: a copy or a move must find its own entries, not the source's.
TEST(OrderedMap, CopiesAndMovesKeepWorkingLookups) {
    Lists source;
    // A character, not a one-letter string: g++ 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) on those.
    for (int i = 0; i < 100; ++i) source['k' + std::to_string(i)].push_back(std::to_string(i));
    Lists copy = source;
    copy["k5"].push_back("copy only");
    EXPECT_EQ(source.at("k5").size(), 1u);
    EXPECT_EQ(copy.at("k5").size(), 2u);

    Lists moved = std::move(copy);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moved-from is left empty
    EXPECT_FALSE(copy.contains("k5"));
    EXPECT_EQ(moved.at("k5").size(), 2u);

    Lists assigned;
    assigned["old"];
    assigned = source;
    EXPECT_FALSE(assigned.contains("old"));
    EXPECT_EQ(Keys(assigned), Keys(source));
    assigned = std::move(moved);
    EXPECT_EQ(assigned.at("k5").size(), 2u);
    source.clear();
    EXPECT_EQ(assigned.at("k99"), std::vector<std::string>{"99"});
}

}  // namespace
