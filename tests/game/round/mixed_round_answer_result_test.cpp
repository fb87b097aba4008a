// The answer result panel through a played round: numbering, verdict texts, points, the round
// score, the next button's caption, retry and leaving midway.
#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "tests/game/round/round_host.h"

namespace {

using trivium::testing_round::RoundHost;

const std::string kCard = "AnswerResult/AnswerResultCard/";

class AnswerResultTest : public ::testing::Test {
protected:
    AnswerResultTest() : env({{.id = "level", .pointsPerAnswer = 10, .questions = 8}}) {}
    void SetUp() override {
        env.StartMenu();
        env.StartRound("level");
    }
    bool Shown(const std::string& path) { return env.driver.IsVisible(path); }
    void Next() { env.Tap(kCard + "NextButton"); }

    RoundHost env;
};

TEST_F(AnswerResultTest, CorrectAnswerInTheThirdOfEightQuestions) {
    env.AnswerCorrect();
    Next();
    env.AnswerWrong();
    Next();
    env.AnswerCorrect();
    EXPECT_TRUE(Shown("AnswerResult"));
    EXPECT_EQ(env.Text(kCard + "QuestionIndexText"), "Question 3/8");
    EXPECT_EQ(env.Text(kCard + "ResultText"), "Correct!");
    EXPECT_EQ(engine::ToHtmlColor(env.driver.Find(kCard + "ResultText")->Get<engine::Text>()->color), "#00BCD2");
    EXPECT_EQ(env.Text(kCard + "PointsText"), "+10 points");
    EXPECT_EQ(env.Text(kCard + "RoundScore/RoundScoreText"), "20") << "the round score includes this answer";
    EXPECT_EQ(env.Text(kCard + "NextButton"), "Next question");
    EXPECT_TRUE(Shown(kCard + "Badge/CorrectImage"));
    EXPECT_FALSE(Shown(kCard + "Badge/WrongImage"));
    EXPECT_FALSE(Shown(kCard + "RetryButton"));
}

TEST_F(AnswerResultTest, LastQuestionAnsweredWrongFinishesTheRound) {
    for (int i = 0; i < 7; ++i) {
        env.AnswerCorrect();
        Next();
    }
    env.AnswerWrong();
    EXPECT_EQ(env.Text(kCard + "QuestionIndexText"), "Question 8/8");
    EXPECT_EQ(env.Text(kCard + "ResultText"), "Wrong!");
    EXPECT_EQ(engine::ToHtmlColor(env.driver.Find(kCard + "ResultText")->Get<engine::Text>()->color), "#E44646");
    EXPECT_FALSE(Shown(kCard + "PointsText"));
    EXPECT_TRUE(Shown(kCard + "Badge/WrongImage"));
    EXPECT_FALSE(Shown(kCard + "Badge/CorrectImage"));
    EXPECT_EQ(env.Text(kCard + "RoundScore/RoundScoreText"), "70");
    EXPECT_EQ(env.Text(kCard + "NextButton"), "Finish round");
    Next();
    EXPECT_TRUE(Shown("ScorePanel"));
    EXPECT_FALSE(Shown("AnswerResult"));
}

TEST_F(AnswerResultTest, RetryShowsTheSameQuestionWhichKeepsItsNumberAndScoresOnce) {
    env.AnswerCorrect();
    Next();
    env.AnswerCorrect();
    Next();
    const trivium::Question* third = env.round()->questionsLeft().front();
    env.AnswerWrong(/*tryAgain=*/true);
    EXPECT_EQ(env.Text(kCard + "ResultText"), "Wrong!");
    EXPECT_TRUE(Shown(kCard + "RetryButton"));
    EXPECT_EQ(env.Text(kCard + "QuestionIndexText"), "Question 3/8");

    env.driver.host().audio().ClearRecords();
    env.Tap(kCard + "RetryButton");
    EXPECT_EQ(env.driver.SoundNames(), (std::vector<std::string>{"menu_click", "show_question"}));
    EXPECT_FALSE(Shown("AnswerResult"));
    EXPECT_EQ(env.round()->questionsLeft().front(), third) << "the very same question comes again";
    EXPECT_TRUE(Shown("TextABCD"));

    env.AnswerCorrect();
    EXPECT_EQ(env.Text(kCard + "QuestionIndexText"), "Question 3/8") << "a retried question keeps its number";
    EXPECT_EQ(env.Text(kCard + "RoundScore/RoundScoreText"), "30");
    const auto& uuids = *env.round()->answeredUuids();
    EXPECT_EQ(std::count(uuids.begin(), uuids.end(), third->uuid), 1) << "the retry's correct answer is recorded once";
}

TEST_F(AnswerResultTest, NextQuestionHidesTheResultAndFreesThePanels) {
    env.game()->SetGameplayEnabled(false);  // as an answer panel does while it shows its verdict
    env.AnswerCorrect();
    Next();
    EXPECT_FALSE(Shown("AnswerResult"));
    EXPECT_FALSE(Shown("GameplayMixedRoundController/UntouchableOverlay"));
    EXPECT_EQ(env.round()->questionsLeft().size(), 7u);
}

TEST(AnswerResultEdges, LeavingMidRoundKeepsTheAnswersInMemoryButStoresNoPointsAndSavesNothing) {
    RoundHost env({{.id = "level", .questions = 8}});
    trivium::UserData stored = trivium::DefaultUserData();
    stored.categoryQuestionsAsked["level"] = {};  // the level has a list, so answers go straight into it
    env.StoreProgress(stored);
    env.StartMenu();
    env.StartRound("level");
    trivium::UserData before = env.SavedProgress();
    std::string answered = env.CurrentUuid();
    env.AnswerCorrect();
    env.Tap(kCard + "CancelButton");
    env.driver.Step();
    EXPECT_EQ(env.scene(), "MenuScene");
    EXPECT_EQ(env.data().categoryQuestionsAsked.at("level"), std::vector<std::string>{answered});
    EXPECT_FALSE(env.data().categoryPoints.contains("general")) << "points reach the progress only at the round's end";
    EXPECT_EQ(env.SavedProgress(), before) << "a round left midway changes nothing on disk";
}

TEST(AnswerResultEdges, LevelWithoutQuestionsShowsAnEmptyScoreAndLeadsBackToTheMenu) {
    RoundHost env({{.id = "empty", .questions = 0}, {.id = "later", .pointsNeeded = 50, .questions = 1}});
    env.StartMenu();
    env.StartRound("empty");
    env.WaitForCard();
    ASSERT_TRUE(env.driver.IsVisible("ScorePanel"));
    EXPECT_EQ(env.Text("ScorePanel/ScoreArea/ScoreCard/Body/RoundScoreText"), "Score:  0 / 0");
    env.Tap("ScorePanel/ScoreArea/ScoreCard/Body/MenuButton");
    env.driver.Step();
    EXPECT_EQ(env.scene(), "MenuScene");
}

TEST(AnswerResultEdges, GameSceneWithoutAChosenLevelGoesBackToTheMenu) {
    RoundHost env({{.id = "level", .questions = 2}});
    env.StartMenu();
    env.data().setProperty("game_mode", trivium::GameMode::MIXED_ROUND);
    env.EnterGameScene();
    env.driver.Step();
    EXPECT_EQ(env.scene(), "MenuScene");
    EXPECT_TRUE(engine::Log::Contains("\"game_category\" holds no level"));
}

}  // namespace
