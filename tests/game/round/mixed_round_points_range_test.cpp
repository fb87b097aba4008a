// Points read from the progress file and the content may be any int: the sums and products a
// round makes of them are clamped to the int range, never undefined.
#include <gtest/gtest.h>

#include <climits>

#include "tests/game/round/round_host.h"

namespace {

using trivium::testing_round::RoundHost;

struct RangeCase {
    const char* name;
    int storedGeneral;
    int storedElsewhere;  // a second category in the progress file
    int pointsPerAnswer;
    int expectedGeneral;  // after a round of two right answers
    int expectedOverall;
};

const RangeCase kRanges[] = {
    {"stored_at_the_top", INT_MAX, 0, 10, INT_MAX, INT_MAX},
    {"two_categories_at_the_top", INT_MAX - 5, INT_MAX, 10, INT_MAX, INT_MAX},
    {"huge_points_an_answer", 0, 0, INT_MAX, INT_MAX, INT_MAX},
    {"negative_points_at_the_bottom", INT_MIN + 5, INT_MIN, -10, INT_MIN, INT_MIN},
    {"ordinary_values_are_exact", 40, 7, 10, 60, 67},
};

class PointsRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(PointsRange, ARoundOfStoredAndContentExtremesClampsItsSums) {
    const RangeCase& c = GetParam();
    RoundHost env({{.id = "level", .pointsPerAnswer = c.pointsPerAnswer, .questions = 2}});
    trivium::UserData stored = trivium::DefaultUserData();
    stored.categoryPoints["general"] = c.storedGeneral;
    stored.categoryPoints["elsewhere"] = c.storedElsewhere;
    env.StoreProgress(stored);
    env.StartMenu();
    env.StartRound("level");
    env.PlayOut(true);
    EXPECT_EQ(env.data().categoryPoints.at("general"), c.expectedGeneral);
    EXPECT_EQ(env.data().GetProgressOverall(), c.expectedOverall);
    EXPECT_EQ(env.SavedProgress().categoryPoints.at("general"), c.expectedGeneral);
}

INSTANTIATE_TEST_SUITE_P(Extremes, PointsRange, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
