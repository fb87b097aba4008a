// The answer result panel through a played round: numbering, verdict texts, points, the round
// score, the next button's caption, retry and leaving midway.
#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "game/round/mixed_round_answer_result_controller.h"
#include "tests/game/round/round_host.h"

namespace {

using trivium::testing_round::RoundHost;

// Plays rounds through a RoundHost, from the menu into a level, and reads the answer result card
// after each answer. An answer brings up the card; its buttons then lead to the next question, the
// same question again, the score panel or the menu, so every answer has to be followed by one of
// them before the next. The later fixture hands its own questions to the game controller and puts
// the card away with RepeatQuestion, which leaves the round's list as it was. Layout is measured
// only after a further frame has been stepped. The path below is the common start of the card's
// elements.
const std::string kCard = "AnswerResult/AnswerResultCard/";

class AnswerResultTest : public ::testing::Test {
protected:
    AnswerResultTest() : env({{.id = "level", .pointsPerAnswer = 10, .questions = 8}}) {}
    void SetUp() override {
        // The order matters: the round is started from the menu, as a player would, and each test
        // then begins on the first question.
        env.StartMenu();
        env.StartRound("level");
    }
    bool Shown(const std::string& path) { return env.driver.IsVisible(path); }
    void Next() { env.Tap(kCard + "NextButton"); }

    RoundHost env;
};

TEST_F(AnswerResultTest, CorrectAnswerInTheThirdOfEightQuestions) {
    env.AnswerCorrect();
    // The card of the first answer has to be left before the next question can be answered.
    Next();
    env.AnswerWrong();
    Next();
    env.AnswerCorrect();
    EXPECT_TRUE(Shown("AnswerResult"));
    EXPECT_EQ(env.Text(kCard + "QuestionIndexText"), "Question 3/8");
    EXPECT_EQ(env.Text(kCard + "ResultText"), "Correct!");
    EXPECT_EQ(engine::ToHtmlColor(env.driver.Find(kCard + "ResultText")->Get<engine::Text>()->color), "#00BCD2");
    EXPECT_EQ(env.Text(kCard + "PointsText"), "+10 points");
    // The first and third answers earn 10 points each and the wrong one none: 10 + 0 + 10 = 20.
    EXPECT_EQ(env.Text(kCard + "RoundScore/RoundScoreText"), "20") << "the round score includes this answer";
    EXPECT_EQ(env.Text(kCard + "NextButton"), "Next question");
    EXPECT_TRUE(Shown(kCard + "Badge/CorrectImage"));
    EXPECT_FALSE(Shown(kCard + "Badge/WrongImage"));
    EXPECT_FALSE(Shown(kCard + "RetryButton"));
}

TEST_F(AnswerResultTest, LastQuestionAnsweredWrongFinishesTheRound) {
    // Seven right answers bring 7 x 10 = 70 points and leave only the eighth question, so the
    // wrong answer after them is the round's last.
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
    // With no question left the same button ends the round: the tap below opens the score panel
    // instead of another question.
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
    // The question being played stays at the front of the list until it is answered. Its address
    // is taken now, to be compared after the retry.
    const trivium::Question* third = env.round()->questionsLeft().front();
    // Allowing another try is what brings the retry button onto the card; the verdict still reads
    // as wrong.
    env.AnswerWrong(/*tryAgain=*/true);
    EXPECT_EQ(env.Text(kCard + "ResultText"), "Wrong!");
    EXPECT_TRUE(Shown(kCard + "RetryButton"));
    EXPECT_EQ(env.Text(kCard + "QuestionIndexText"), "Question 3/8");

    // Clears the sounds of the answers so far, so the list below holds just the retry: first the
    // button's click, then the question coming up.
    env.driver.host().audio().ClearRecords();
    env.Tap(kCard + "RetryButton");
    EXPECT_EQ(env.driver.SoundNames(), (std::vector<std::string>{"menu_click", "show_question"}));
    EXPECT_FALSE(Shown("AnswerResult"));
    // Pointers are compared, so an equal copy of the question would not do.
    EXPECT_EQ(env.round()->questionsLeft().front(), third) << "the very same question comes again";
    EXPECT_TRUE(Shown("TextABCD"));

    env.AnswerCorrect();
    EXPECT_EQ(env.Text(kCard + "QuestionIndexText"), "Question 3/8") << "a retried question keeps its number";
    // Two earlier right answers and this one: 3 x 10 = 30. The failed try neither added points nor
    // took any away.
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
    // One of the eight questions has been used up by the right answer and the move to the next.
    EXPECT_EQ(env.round()->questionsLeft().size(), 7u);
}

TEST(AnswerResultEdges, LeavingMidRoundKeepsTheAnswersInMemoryButStoresNoPointsAndSavesNothing) {
    RoundHost env({{.id = "level", .questions = 8}});
    trivium::UserData stored = trivium::DefaultUserData();
    stored.categoryQuestionsAsked["level"] = {};  // the level has a list, so answers go straight into it
    env.StoreProgress(stored);
    env.StartMenu();
    env.StartRound("level");
    // Taken after the round has started, so whatever was written on the way in is part of the
    // snapshot and only the answer and the leaving are compared.
    trivium::UserData before = env.SavedProgress();
    // Read before answering, while the question is still the current one.
    std::string answered = env.CurrentUuid();
    env.AnswerCorrect();
    env.Tap(kCard + "CancelButton");
    // The menu is entered in the frame after the tap, so one step is needed before the scene is
    // checked.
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
    // Nothing is answered here: with no question to show, the round goes to its score card by
    // itself.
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
    // Only the mode is set, and the scene is entered directly instead of through StartRound, so
    // the game scene finds no level to play.
    env.data().setProperty("game_mode", trivium::GameMode::MIXED_ROUND);
    env.EnterGameScene();
    env.driver.Step();
    EXPECT_EQ(env.scene(), "MenuScene");
    EXPECT_TRUE(engine::Log::Contains("\"game_category\" holds no level"));
}

// "Did you know?": the played question's explanation under the verdict. The questions are handed
// to the game controller as the round would hand its own, one of each panel's kind.
class AnswerResultExplanation : public ::testing::Test {
protected:
    AnswerResultExplanation() : env({{.id = "level", .questions = 8}}) {}
    void SetUp() override {
        env.StartMenu();
        env.StartRound("level");
    }
    // Builds the smallest question that each kind of panel can show. The uuid comes from type and
    // kind alone, so two questions of one kind share it, as in "text-tf".
    static trivium::Question Make(const char* type, const char* answerType, const std::string& explanation) {
        trivium::Question q;
        q.type = type;
        q.category = "level";
        q.answerType = answerType;
        q.uuid = std::string(type) + "-" + answerType;
        // An empty explanation is not stored at all, so the question has no such property rather
        // than a blank one.
        if (!explanation.empty()) q.properties.Set("explanation", explanation);
        // Copied into a string so that the comparisons below look at the text; comparing the char
        // pointers would compare addresses.
        const std::string kind = answerType;
        if (kind == "text_abcd") {
            q.properties.Set("question", std::string("Which?"));
            q.answer.properties.Set("answers", std::vector<std::string>{"Alpha", "Beta", "Gamma", "Delta"});
            // The type of the right answer depends on the kind: an index here and for
            // pick_earliest, a bool for tf, a text for a guess.
            q.answer.properties.Set("correctAnswer", 0);
        } else if (kind == "tf") {
            q.properties.Set("question", std::string("True?"));
            q.answer.properties.Set("correctAnswer", true);
        } else if (kind == "pick_earliest") {
            q.answer.properties.Set("event1", std::string("Earlier"));
            q.answer.properties.Set("event2", std::string("Later"));
            q.answer.properties.Set("correctAnswer", 0);
        } else if (kind == "arrange_events") {
            // This kind gets four events, event1 to event4, and no separate right answer.
            for (int i = 1; i <= 4; ++i) q.answer.properties.Set("event" + std::to_string(i), "Event " + std::to_string(i));
        } else {
            // Reached by each kind not named above; the tests use it for "guess".
            q.properties.Set("question", std::string("Which country?"));
            q.answer.properties.Set("correctAnswer", std::string("Chad"));
        }
        if (q.type == "image") q.properties.Set("image", std::string("pictures/none.jpg"));
        return q;
    }
    // Shows the question in place of the round's own and runs one frame, so the panel is up before
    // it is answered.
    void Show(const trivium::Question& q) {
        env.game()->ShowQuestion(q);
        env.driver.Step();
    }
    bool Shown(const std::string& path) { return env.driver.IsVisible(path); }
    engine::Text& Explanation() { return *env.driver.Find(kCard + "ExplanationText")->Get<engine::Text>(); }
    // Worked out afresh on each call, so it gives the height at that moment; the tests step a
    // frame after the answer before they measure.
    float CardHeight() { return engine::ComputeFrame(env.driver.Find("AnswerResult/AnswerResultCard")).local.h; }

    RoundHost env;
};

TEST_F(AnswerResultExplanation, ShowsAfterEveryRightAnswerButAfterAWrongOneOnlyWhereTheAnswerIsPlain) {
    enum class Verdict { Correct, Wrong, TryAgain };
    struct Case {
        const char* type;
        const char* answerType;
        Verdict verdict;
        bool shown;
    };
    // A wrong answer hides the explanation for arrange_events and guess, with or without another
    // try, since it could give the solution away; for the other kinds it is shown either way.
    const Case cases[] = {
        {"text", "text_abcd", Verdict::Correct, true},       {"text", "text_abcd", Verdict::Wrong, true},
        {"text", "tf", Verdict::Correct, true},              {"text", "tf", Verdict::Wrong, true},
        {"text", "pick_earliest", Verdict::Correct, true},   {"text", "pick_earliest", Verdict::Wrong, true},
        {"image", "text_abcd", Verdict::Wrong, true},        {"image", "tf", Verdict::Wrong, true},
        {"text", "arrange_events", Verdict::Correct, true},  {"text", "arrange_events", Verdict::Wrong, false},
        {"text", "arrange_events", Verdict::TryAgain, false}, {"image", "guess", Verdict::Correct, true},
        {"image", "guess", Verdict::Wrong, false},           {"image", "guess", Verdict::TryAgain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.answerType + " verdict " + std::to_string(static_cast<int>(c.verdict)));
        const trivium::Question q = Make(c.type, c.answerType, "Chad is named after a lake.");
        Show(q);
        if (c.verdict == Verdict::Correct)
            env.AnswerCorrect();
        else
            env.AnswerWrong(c.verdict == Verdict::TryAgain);
        ASSERT_TRUE(Shown("AnswerResult"));
        // Compared with the expected value, so an explanation that appears where it should not
        // fails too.
        EXPECT_EQ(Shown(kCard + "ExplanationText"), c.shown);
        if (c.shown) {
            EXPECT_EQ(env.Text(kCard + "ExplanationText"), "Did you know? Chad is named after a lake.");
        }
        // There are fourteen cases but only eight questions in the round, so moving on with the
        // next button would run out.
        env.round()->RepeatQuestion();  // puts the panel away without using up the round
        env.driver.Step();
    }
}

TEST_F(AnswerResultExplanation, LongOnesShrinkThenWrapAndAQuestionWithoutOneLeavesThePanelAsBefore) {
    const trivium::Question plain = Make("text", "tf", "");
    Show(plain);
    env.AnswerCorrect();
    env.driver.Step();
    EXPECT_FALSE(Shown(kCard + "ExplanationText"));
    // The height of the card without an explanation, the base that each later card is compared
    // with.
    const float plainHeight = CardHeight();
    env.round()->RepeatQuestion();

    const std::string medium = "Two lines at the largest size are too few, a smaller fits.";
    std::string longest = "A long one: ";
    while (longest.size() < 200) longest += "words and more ";
    // The loop adds 15 characters at a time and overshoots: 12 + 13 x 15 = 207, cut back here to
    // exactly 200.
    longest.resize(200);
    using C = trivium::MixedRoundAnswerResultController;
    struct Case {
        std::string explanation;
        int minSize, maxSize;  // the font size it gets lies in this range
        bool grown;            // the row is taller than laid out: it wrapped onto more lines
    };
    // Ordered from short to long, because each card is compared with the one before. The short
    // text keeps the largest size, the medium one must drop by at least 2, and the longest ends at
    // the smallest size and still needs more lines.
    const Case cases[] = {{"Short.", C::kExplanationMaxSize, C::kExplanationMaxSize, false},
                          {medium, C::kExplanationMinSize, C::kExplanationMaxSize - 2, false},
                          {longest, C::kExplanationMinSize, C::kExplanationMinSize, true}};
    float lastHeight = plainHeight;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.explanation.size());
        const trivium::Question q = Make("text", "tf", c.explanation);
        Show(q);
        env.AnswerWrong();
        env.driver.Step();
        ASSERT_TRUE(Shown(kCard + "ExplanationText"));
        // Read after the extra frame and the visibility check.
        const int size = Explanation().fontSize;
        EXPECT_GE(size, c.minSize);
        EXPECT_LE(size, c.maxSize);
        const float rowHeight = engine::ComputeFrame(env.driver.Find(kCard + "ExplanationText")).local.h;
        // Tests both ways: the longest text must make the row taller, and the other two must not,
        // since shrinking the font comes before wrapping.
        EXPECT_EQ(rowHeight > 84.5f, c.grown) << rowHeight;
        // Even the one-word explanation adds its row to the card.
        EXPECT_GT(CardHeight(), plainHeight);
        EXPECT_GE(CardHeight(), lastHeight) << "a longer explanation never gets a smaller card";
        lastHeight = CardHeight();
        env.round()->RepeatQuestion();
    }
    // The plain question follows the longest explanation, when the card has just been at its
    // tallest. Its height must return to exactly the first value.
    Show(plain);
    env.AnswerCorrect();
    env.driver.Step();
    EXPECT_FALSE(Shown(kCard + "ExplanationText"));
    EXPECT_EQ(CardHeight(), plainHeight) << "a grown explanation row leaves nothing behind";
}

}  // namespace
