// Which questions a round draws: unanswered ones first, the fill-up that starts a used-up level's
// list over, and the answered uuids the round leaves in the progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/game/round/round_host.h"

namespace {

using trivium::UserData;
using trivium::testing_round::Level;
using trivium::testing_round::RoundHost;
using trivium::testing_round::Uuid;

// The numbers of a case hang together: a round holds up to 8 questions, unansweredFirst is the
// unanswered count capped at roundSize, and listCleared is true when the unanswered ones cannot
// fill the round. With 12 questions and 5 answered, 7 are left for 8 places, so one answered
// question fills up and the list starts over. With 20 and 4, the 16 left are enough and the list
// stays.
struct QuestionSetCase {
    const char* name;
    int questions;
    int answeredBefore;    // the first n uuids of the level are in its list
    int roundSize;
    int unansweredFirst;   // how many of the round's questions, from the first, were not answered
    bool listCleared;      // the fill-up started the list over
};

const QuestionSetCase kCases[] = {
    {"twelve with five answered", 12, 5, 8, 7, true},
    {"three never answered", 3, 0, 3, 3, false},
    {"twenty with four answered", 20, 4, 8, 8, false},
    {"eight all answered", 8, 8, 8, 0, true},
};

class QuestionSetTest : public ::testing::TestWithParam<QuestionSetCase> {};

TEST_P(QuestionSetTest, UnansweredFirstThenAnsweredAndThePerfectRoundsUuidsRecorded) {
    const QuestionSetCase& c = GetParam();
    RoundHost env({{.id = "level", .pointsNeeded = 0, .pointsPerAnswer = 10, .questions = c.questions}});
    UserData stored = trivium::DefaultUserData();
    // operator[] makes the entry even when answeredBefore is 0, and the lookups with at("level")
    // below need it. The reference points into the local `stored`, not into the running game's
    // data, so it still holds the list from before the round when the expected list is built.
    std::vector<std::string>& answered = stored.categoryQuestionsAsked["level"];
    for (int i = 0; i < c.answeredBefore; ++i) answered.push_back(Uuid("level", i));
    env.StoreProgress(stored);
    env.StartMenu();
    env.StartRound("level");
    // A failure then names the random seed the round was drawn with.
    SCOPED_TRACE("seed " + std::to_string(engine::Random::CurrentSeed()));

    // The uuids are copied before the first answer, because questionsLeft() shrinks as the round
    // is played and is empty at its end.
    auto* round = env.round();
    std::vector<std::string> drawn;
    for (const auto* q : round->questionsLeft()) drawn.push_back(q->uuid);
    ASSERT_EQ(drawn.size(), static_cast<size_t>(c.roundSize));
    EXPECT_EQ(round->GetAllRoundPoints(), c.roundSize * 10);
    std::set<std::string> before(answered.begin(), answered.end());
    // Checks the order as well as the mix: in the twelve-question case indexes 0 to 6 must be new
    // and index 7 must come from the old list.
    for (size_t i = 0; i < drawn.size(); ++i) {
        bool wasAnswered = before.count(drawn[i]) > 0;
        EXPECT_EQ(wasAnswered, static_cast<int>(i) >= c.unansweredFirst) << "question " << i + 1 << ": " << drawn[i];
    }
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), drawn.size()) << "no question twice";

    // Read between the draw and the first answer, so a cleared list is seen empty before the
    // round's own uuids go into it.
    const std::vector<std::string>& live = env.data().categoryQuestionsAsked.at("level");
    if (c.listCleared)
        EXPECT_TRUE(live.empty()) << "a fill-up starts the level's list over before the round";
    else
        EXPECT_EQ(live.size(), static_cast<size_t>(c.answeredBefore)) << "enough unanswered: the list stays";

    env.PlayOut(true);
    // The round's uuids follow whatever the draw left in the list, in the order drawn: twenty with
    // four answered ends with 4 + 8 = 12 entries, twelve with five answered with just the 8 of
    // this round.
    std::vector<std::string> expected = c.listCleared ? std::vector<std::string>{} : answered;
    expected.insert(expected.end(), drawn.begin(), drawn.end());
    EXPECT_EQ(env.data().categoryQuestionsAsked.at("level"), expected);
    EXPECT_EQ(env.SavedProgress().categoryQuestionsAsked.at("level"), expected) << "the round's end saves the list";
    EXPECT_EQ(env.SavedProgress().categoryPoints.at("general"), c.roundSize * 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, QuestionSetTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's test name, so the spaces of the case names are
                             // replaced.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// No progress is stored here, so the level starts without a list. One right answer and two wrong
// ones leave a single uuid: wrong answers are not recorded.
TEST(QuestionSet, LevelWithoutAnEntryInTheProgressGetsOneOnlyAtTheRoundsEnd) {
    RoundHost env({{.id = "level", .questions = 3}});
    env.StartMenu();
    env.StartRound("level");
    env.AnswerCorrect();
    EXPECT_FALSE(env.data().categoryQuestionsAsked.contains("level"))
        << "a level without a list keeps the round's answers outside the progress until the end";
    env.Tap("AnswerResult/AnswerResultCard/NextButton");
    env.PlayOut(false);
    ASSERT_TRUE(env.data().categoryQuestionsAsked.contains("level"));
    EXPECT_EQ(env.data().categoryQuestionsAsked.at("level").size(), 1u);
}

// A question moved to another level keeps its uuid, so a player's file can still list it under
// the level it left. Here "new-q0" has moved from "old" to "new": both lists were full before.
TEST(QuestionSet, AUuidLeftInTheListOfTheLevelItMovedFromPlaysRightInBothLevels) {
    struct Case {
        const char* level;
        const char* unansweredFirst;  // the one question of the level missing from its list
    };
    for (const Case& c : {Case{"old", "old-q7"}, Case{"new", "new-q0"}}) {
        SCOPED_TRACE(c.level);
        RoundHost env({{.id = "old", .questions = 8}, {.id = "new", .questions = 8}});
        UserData stored = trivium::DefaultUserData();
        // This list has 8 entries, as many as the level has questions, yet old-q7 is unanswered.
        // Judging the level by the length of its list would miss that.
        stored.categoryQuestionsAsked["old"] = {Uuid("new", 0)};
        for (int i = 0; i < 7; ++i) stored.categoryQuestionsAsked["old"].push_back(Uuid("old", i));
        for (int i = 1; i < 8; ++i) stored.categoryQuestionsAsked["new"].push_back(Uuid("new", i));
        env.StoreProgress(stored);
        env.StartMenu();
        env.StartRound(c.level);

        // A reference to the round's own list, so everything needed from it is checked or copied
        // into `uuids` before PlayOut empties it.
        const auto& drawn = env.round()->questionsLeft();
        ASSERT_EQ(drawn.size(), 8u) << "the moved uuid takes no place in the round";
        EXPECT_EQ(drawn.front()->uuid, c.unansweredFirst);
        std::set<std::string> uuids;
        for (const auto* q : drawn) {
            EXPECT_EQ(q->category, c.level) << q->uuid;
            uuids.insert(q->uuid);
        }
        EXPECT_EQ(uuids.size(), 8u) << "no question twice";
        EXPECT_EQ(env.round()->GetAllRoundPoints(), 80);

        env.PlayOut(true);
        trivium::UserData saved = env.SavedProgress();
        EXPECT_EQ(saved.categoryPoints.at("general"), 80);
        const std::vector<std::string>& list = saved.categoryQuestionsAsked.at(c.level);
        // Compared as sets, so order does not matter, but a uuid left over from the stored list,
        // such as new-q0 under "old", would make them differ.
        EXPECT_EQ(std::set<std::string>(list.begin(), list.end()), uuids)
            << "the used-up list started over with this round's answers";
    }
}

}  // namespace
