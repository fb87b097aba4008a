// The end of a round: points stored under the parent category, the score line and slider, the
// next level to unlock, and the new-level panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/slider.h"
#include "game/panels/text_answer_button.h"
#include "tests/game/round/round_host.h"

namespace {

using trivium::testing_round::Level;
using trivium::testing_round::RoundHost;

// Plays whole rounds in the headless host and checks what the score panel makes of them: the
// stored sum, the score line and slider, the text about the next level and the buttons that lead
// on. Each test has its own RoundHost, so no progress carries over. Verdicts go straight to the
// game controller, Next is tapped after each, and the tap after the last question ends the round;
// WaitForCard then lets the card pop in. PlayOut bundles these steps where all answers are alike.
const std::string kScore = "ScorePanel/ScoreArea/ScoreCard/Body/";

// The sum after the round is stored + 5 per right answer, and the needs are compared with it. With
// 40 stored and five right it is 65: needs-30 was open before, needs-70 stays shut, so needs-50 is
// the one announced. A need equal to the sum counts as reached (0 + 25 against 25), while 20
// against 25 leaves "5 more points".
struct EndCase {
    const char* name;
    int stored;                    // points of "general" before the round
    std::vector<int> otherLevels;  // needs of the levels after the one played, in order
    int correctAnswers;            // of the round's questions, the first ones are answered right
    std::string nextLevelText;     // with its markup
    std::string nextCaption;
    bool menuShown;
};

// The level played is "play": needs 0, 5 points an answer, 5 questions. The others are "needs-N".
const EndCase kEndCases[] = {
    {"stored forty plus twenty five announces fifty", 40, {30, 50, 70}, 5,
     "<color=#00BCD2> needs-50 unlocked!</color>", "Next", false},
    {"exact threshold is unlocked", 0, {25, 40}, 5, "<color=#00BCD2> needs-25 unlocked!</color>", "Next", false},
    {"one short names the missing points", 0, {25, 40}, 4, "5 more points to unlock needs-25", "Play again", true},
    {"stored seventy nothing new names the nearest", 70, {50, 100, 120}, 0, "30 more points to unlock needs-100",
     "Play again", true},
    {"every level unlocked leaves the text empty", 90, {30, 50}, 2, "", "Play again", true},
};

class ScorePanelEnd : public ::testing::TestWithParam<EndCase> {};

// Runs one row of kEndCases from stored progress to the finished score card, checking the points
// in memory and on disk as well as the texts.
TEST_P(ScorePanelEnd, NextLevelTextCaptionAndMenuButton) {
    const EndCase& c = GetParam();
    std::vector<Level> levels{{.id = "play", .pointsNeeded = 0, .pointsPerAnswer = 5, .questions = 5}};
    for (int need : c.otherLevels)
        levels.push_back({.id = "needs-" + std::to_string(need), .pointsNeeded = need, .questions = 1});
    RoundHost env(levels);
    // The progress file has to be written before StartMenu, because the managers start in the
    // menu's first frame; "general" is the parent category whose points the levels' needs are
    // measured against.
    trivium::UserData stored = trivium::DefaultUserData();
    stored.categoryPoints["general"] = c.stored;
    env.StoreProgress(stored);
    env.StartMenu();
    env.StartRound("play");
    // Five passes match the five questions of "play". A plain wrong answer carries no "try_again",
    // so Next moves on from it just as from a right one.
    for (int i = 0; i < 5; ++i) {
        if (i < c.correctAnswers)
            env.AnswerCorrect();
        else
            env.AnswerWrong();
        env.Tap("AnswerResult/AnswerResultCard/NextButton");
    }
    env.WaitForCard();
    ASSERT_TRUE(env.driver.IsVisible("ScorePanel"));
    const int total = c.stored + 5 * c.correctAnswers;
    EXPECT_EQ(env.data().categoryPoints.at("general"), total);
    EXPECT_EQ(env.SavedProgress().categoryPoints.at("general"), total);
    // RichText compares the raw string, so the colour tags and the space after the opening tag are
    // part of the expectation; Text would drop the tags.
    EXPECT_EQ(env.RichText(kScore + "NextLevelText"), c.nextLevelText);
    EXPECT_EQ(env.Text(kScore + "NextButton"), c.nextCaption);
    EXPECT_EQ(env.driver.IsVisible(kScore + "MenuButton"), c.menuShown);
}

// Test names may hold only letters, digits and underscores, so the spaces of the readable case
// names are replaced: "exact threshold is unlocked" becomes "exact_threshold_is_unlocked". Two
// cases must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Cases, ScorePanelEnd, ::testing::ValuesIn(kEndCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// A round here is worth at most 2 x 10 = 20 points. Both answers right reach "twenty" exactly, one
// right leaves it 10 short, and "far" at 500 stays locked in either case, so the tests choose the
// "Next" or "Play again" ending by their answers alone.
class ScorePanelTest : public ::testing::Test {
protected:
    ScorePanelTest()
        : env({{.id = "play", .pointsNeeded = 0, .pointsPerAnswer = 10, .questions = 2, .name = "Starter"},
               {.id = "twenty", .pointsNeeded = 20, .questions = 1, .name = "Twenty"},
               {.id = "far", .pointsNeeded = 500, .questions = 1, .name = "Far away"}}) {}
    void SetUp() override {
        env.StartMenu();
        env.StartRound("play");
    }
    RoundHost env;
};

// One right answer of two gives 10 of 20; the slider's maximum is the most the round could have
// earned, not a level's need.
TEST_F(ScorePanelTest, ScoreLineAndSliderOfARoundWithPoints) {
    env.AnswerCorrect();
    env.Tap("AnswerResult/AnswerResultCard/NextButton");
    env.AnswerWrong();
    env.Tap("AnswerResult/AnswerResultCard/NextButton");
    env.WaitForCard();
    EXPECT_EQ(env.RichText(kScore + "RoundScoreText"), "Score: <color=#00BCD2> 10</color> / 20");
    auto* slider = env.driver.Find(kScore + "RoundScoreSlider")->Get<engine::Slider>();
    EXPECT_EQ(slider->maxValue, 20);
    EXPECT_EQ(slider->value(), 10);
    EXPECT_TRUE(env.driver.IsVisible(kScore + "RoundScoreSlider/Fill"));
}

TEST_F(ScorePanelTest, RoundWithoutPointsHidesTheFillAndShowsTheScoreInTheFailureColour) {
    env.PlayOut(false);
    EXPECT_EQ(env.RichText(kScore + "RoundScoreText"), "Score: <color=#e44646> 0</color> / 20");
    EXPECT_FALSE(env.driver.IsVisible(kScore + "RoundScoreSlider/Fill"));
    EXPECT_TRUE(env.driver.IsVisible(kScore + "RoundScoreSlider/Background"));
}

// Ten points leave "twenty" locked, which is what makes the button say "Play again". The new round
// must start from nothing: 0 points, and the count back at question 1.
TEST_F(ScorePanelTest, PlayAgainStartsANewRoundOfTheSameLevel) {
    env.AnswerCorrect();
    env.Tap("AnswerResult/AnswerResultCard/NextButton");
    env.AnswerWrong();
    env.Tap("AnswerResult/AnswerResultCard/NextButton");
    env.WaitForCard();
    ASSERT_EQ(env.Text(kScore + "NextButton"), "Play again");
    // Sounds of the first round are dropped here, so the list below holds just what the tap on the
    // button causes.
    env.driver.host().audio().ClearRecords();
    env.Tap(kScore + "NextButton");
    EXPECT_FALSE(env.driver.IsVisible("ScorePanel"));
    EXPECT_TRUE(env.driver.IsVisible("TextABCD"));
    EXPECT_EQ(env.driver.SoundNames(), std::vector<std::string>{"show_question"}) << "the next button makes no click";
    EXPECT_EQ(env.round()->level()->id, "play");
    EXPECT_EQ(env.round()->GetCurrentRoundPoints(), 0);
    env.AnswerCorrect();
    EXPECT_EQ(env.Text("AnswerResult/AnswerResultCard/QuestionIndexText"), "Question 1/2");
}

// The second Enter arrives with no wait after the first, when the new round's answers are already
// on screen; both questions must still be left afterwards.
TEST_F(ScorePanelTest, EnterPlaysAgainAsTheNextButtonDoesAndOnlyOnce) {
    env.PlayOut(false);
    ASSERT_TRUE(env.driver.IsVisible(kScore + "NextButton"));
    ASSERT_TRUE(env.driver.Key("enter"));
    EXPECT_FALSE(env.driver.IsVisible("ScorePanel"));
    EXPECT_TRUE(env.driver.IsVisible("TextABCD"));
    ASSERT_TRUE(env.driver.Key("enter"));  // a second, quick Enter
    EXPECT_EQ(env.round()->questionsLeft().size(), 2u) << "the new round's first question was left alone";
    EXPECT_FALSE(env.driver.IsVisible("AnswerResult"));
}

TEST_F(ScorePanelTest, ABurstOfTapsOnPlayAgainAnswersNothingOfTheNewRound) {
    env.PlayOut(false);
    ASSERT_EQ(env.Text(kScore + "NextButton"), "Play again");
    // The position is taken while the button is still shown, since the panel is hidden by the tap
    // and the burst needs the same point afterwards.
    const engine::Vec2 spot = *env.driver.CenterOf(kScore + "NextButton");
    env.Tap(kScore + "NextButton");
    ASSERT_TRUE(env.driver.IsVisible("TextABCD"));
    // The rest of the burst in the same spot, 0.12 s apart, while the first question's answers
    // pop in; one of them comes to lie under the finger.
    bool answerUnder = false;
    for (int i = 0; i < 6; ++i) {
        env.driver.Advance(0.12);
        // The hit is looked up before the tap, to record what the finger meets at that moment. It
        // may be a child of an answer button, so descendants count too.
        engine::Element* under = env.driver.world().input().HitTest(spot);
        for (auto* answer : env.driver.Find("TextABCD")->GetAllInChildren<trivium::TextAnswerButton>())
            if (under && (under == answer->element() || under->IsChildOf(answer->element()))) answerUnder = true;
        env.driver.TapAt(spot);
    }
    ASSERT_TRUE(answerUnder) << "no answer came under Play again: the burst would test nothing";
    // An accepted answer may take a while to show its result; the wait keeps a late one from
    // slipping past the check.
    env.driver.Advance(2);
    EXPECT_FALSE(env.driver.IsVisible("AnswerResult")) << "a tap of the burst answered the first question";

    // The same spot now has to answer, which shows that the burst was ignored for its timing and
    // not because the point is dead.
    env.driver.TapAt(spot);
    env.driver.Advance(2);
    EXPECT_TRUE(env.driver.IsVisible("AnswerResult")) << "a tap after the burst answers";
}

// Two right answers make 20 against a need of 20. Tapping "Next" then opens the new-level panel
// instead of a new round.
TEST_F(ScorePanelTest, ReachingANeedExactlyOpensTheNewLevelPanelWithTheWinSound) {
    env.PlayOut(true);
    ASSERT_EQ(env.Text(kScore + "NextButton"), "Next");
    EXPECT_EQ(env.Text(kScore + "NextLevelText"), " Twenty unlocked!");
    EXPECT_FALSE(env.driver.IsVisible(kScore + "MenuButton"));

    env.driver.host().audio().ClearRecords();
    env.Tap(kScore + "NextButton");
    EXPECT_FALSE(env.driver.IsVisible("ScorePanel"));
    ASSERT_TRUE(env.driver.IsVisible("NewUnlockedPanel"));
    EXPECT_EQ(env.Text("NewUnlockedPanel/NewUnlockedArea/NewUnlockedCard/Body/LevelNameText"), "Twenty");
    EXPECT_EQ(env.driver.SoundNames(), std::vector<std::string>{"win"});

    env.WaitForCard();
    env.Tap("NewUnlockedPanel/NewUnlockedArea/NewUnlockedCard/Body/MenuButton");
    // The records were not cleared again, so "win" from the panel's opening still comes first.
    EXPECT_EQ(env.driver.SoundNames(), (std::vector<std::string>{"win", "menu_click"}));
    env.driver.Step();
    EXPECT_EQ(env.scene(), "MenuScene");
}

// No points means nothing was unlocked, the ending in which the card offers its menu button.
TEST_F(ScorePanelTest, MenuButtonClicksAndLeavesForTheMenu) {
    env.PlayOut(false);
    env.driver.host().audio().ClearRecords();
    env.Tap(kScore + "MenuButton");
    EXPECT_EQ(env.driver.SoundNames(), std::vector<std::string>{"menu_click"});
    env.driver.Step();
    EXPECT_EQ(env.scene(), "MenuScene");
}

}  // namespace
