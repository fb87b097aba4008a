// The shape of the shipped levels, which the loader and the checker do not judge: enough questions
// for four rounds without a repeat, a mix of kinds, and levels that cost more and pay more in order.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "game/data/catalogue_loader.h"
#include "game/data/properties.h"
#include "game/round/gameplay_mixed_round_controller.h"

namespace trivium {
namespace {

const Catalogue& Shipped() {
    static const Catalogue catalogue = [] {
        Catalogue c;
        auto read = [](const std::string& fileName) -> std::optional<std::string> {
            std::ifstream in(std::string(TRIVIUM_ASSETS) + "/content/" + fileName, std::ios::binary);
            if (!in) return std::nullopt;
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        if (auto error = LoadCatalogue(read, c)) ADD_FAILURE() << "the shipped content does not load: " << *error;
        return c;
    }();
    return catalogue;
}

TEST(ShippedLevelsTest, EveryLevelHoldsFourRoundsOfAtLeastFiveKinds) {
    std::map<std::string, int> count;
    std::map<std::string, std::set<std::pair<std::string, std::string>>> kinds;
    for (const Question& q : Shipped().questions) {
        ++count[q.category];
        kinds[q.category].insert({q.type, q.answerType});
    }
    const int fourRounds = 4 * GameplayMixedRoundController::kRoundSize;
    ASSERT_FALSE(Shipped().categories.empty());
    for (const Category& category : Shipped().categories)
        for (const Category& level : category.categories) {
            EXPECT_GE(count[level.id], fourRounds) << level.id << " runs out before four perfect rounds";
            EXPECT_GE(kinds[level.id].size(), 5u) << level.id << " has too few kinds of question";
        }
}

TEST(ShippedLevelsTest, EachLaterLevelNeedsMorePointsAndPaysAtLeastAsMuch) {
    for (const Category& category : Shipped().categories) {
        ASSERT_FALSE(category.categories.empty()) << category.id;
        EXPECT_EQ(category.categories.front().categoryPointsNeeded, 0) << category.id << "'s first level must be open";
        for (size_t i = 1; i < category.categories.size(); ++i) {
            const Category& before = category.categories[i - 1];
            const Category& level = category.categories[i];
            EXPECT_GT(level.categoryPointsNeeded, before.categoryPointsNeeded) << level.id << " after " << before.id;
            EXPECT_GE(level.mixedPointsForAnswer, before.mixedPointsForAnswer) << level.id << " after " << before.id;
            // Reaching it takes at least one perfect round of the level before.
            int step = level.categoryPointsNeeded - before.categoryPointsNeeded;
            EXPECT_GE(step, GameplayMixedRoundController::kRoundSize * before.mixedPointsForAnswer)
                << level.id << " is reached too soon after " << before.id;
        }
    }
}

// The answer result teaches something after every shipped question.
TEST(ShippedLevelsTest, EveryQuestionCarriesAnExplanation) {
    for (const Question& q : Shipped().questions) {
        auto text = GetText(q.properties, "explanation");
        EXPECT_TRUE(text && !text->empty()) << q.uuid << " has no explanation";
    }
}

}  // namespace
}  // namespace trivium
