// The status strip of the game scene through a played round: the question number of the count, the
// round's points and the credits follow the game; it takes no taps and lies clear of every
// panel's question.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "tests/game/round/round_host.h"

namespace {

using trivium::testing_round::RoundHost;

// Follows the status strip through a three-question round and then checks its geometry. The
// strip's texts are compared after each verdict, button tap or change of credits, with a frame run
// in between so that they can catch up. The other tests measure computed frames: the strip against
// the question areas, and the credits text against its own cell.
const std::string kBar = "Canvas/RoundStatusBar/Content/";

class RoundStatusBarTest : public ::testing::Test {
protected:
    RoundStatusBarTest() : env({{.id = "level", .pointsPerAnswer = 10, .questions = 3}}) {}
    void SetUp() override {
        env.StartMenu();
        env.StartRound("level");
    }
    // Joins number, points and credits into one string, such as "2/3 10 85", so one comparison
    // covers all three. A text that isn't found reads "<no text>" and fails the comparison.
    std::string Shows() {
        return env.Text(kBar + "QuestionNumberText") + " " + env.Text(kBar + "ScoreText") + " " +
               env.Text(kBar + "CreditsText");
    }
    RoundHost env;
};

// Points change with the verdict, but the number waits for Next: "1/3 10 100" comes before "2/3 10
// 100". After the retry questions 2 and 3 are still to play, so PlayOut adds 20 and ends on 30.
TEST_F(RoundStatusBarTest, FollowsTheQuestionThePointsAndTheCredits) {
    ASSERT_TRUE(env.driver.IsVisible(kBar + "QuestionNumberText"));
    EXPECT_EQ(Shows(), "1/3 0 100");
    env.AnswerCorrect();
    EXPECT_EQ(Shows(), "1/3 10 100");
    env.Tap("AnswerResult/AnswerResultCard/NextButton");
    EXPECT_EQ(Shows(), "2/3 10 100");
    env.data().credits = 85;  // a hint bought
    env.driver.Step();
    EXPECT_EQ(Shows(), "2/3 10 85");
    env.AnswerWrong(true);
    env.Tap("AnswerResult/AnswerResultCard/RetryButton");
    EXPECT_EQ(Shows(), "2/3 10 85") << "a retry keeps the question's number";
    env.PlayOut(true);
    EXPECT_EQ(Shows(), "3/3 30 85") << "the last number stays under the score panel";
}

TEST_F(RoundStatusBarTest, TakesNoTapAndCoversNoPanelsQuestion) {
    // Layout groups are applied first, so the frames and the hit test below work on placed
    // elements.
    engine::ApplyLayoutGroups(env.host().world());
    engine::Element* bar = env.driver.Find("Canvas/RoundStatusBar");
    const engine::Rect strip = engine::ComputeFrame(bar).CanvasRect();
    engine::Element* hit = env.host().world().input().HitTest(strip.Center());
    // The hit may be a descendant of the strip, so its whole chain of parents is walked. Hitting
    // nothing passes as well.
    for (engine::Element* e = hit; e; e = e->parent()) EXPECT_NE(e, bar) << "the strip took a tap: " << hit->Path();

    // The round plays only text questions with four answers; the other panels are measured where
    // they lie without being played.
    for (const char* question : {"TextABCD/QuestionScrollView", "ImageABCD/ImageQuestionPanel", "TextTrueFalse/QuestionScrollView",
                                 "ImageTrueFalse/ImageQuestionPanel", "PickEarliest/QuestionCircle", "ImageGuess/QuestionScrollView",
                                 "ArrangeEvents/QuestionBox"}) {
        engine::Element* e = env.driver.Find(std::string("Canvas/") + question);
        ASSERT_NE(e, nullptr) << question;
        const engine::Rect r = engine::ComputeFrame(e).CanvasRect();
        // The comparisons are strict, so a question area that merely touches the strip's edge does
        // not overlap it.
        const bool overlaps = r.x < strip.x + strip.w && strip.x < r.x + r.w && r.y < strip.y + strip.h && strip.y < r.y + r.h;
        EXPECT_FALSE(overlaps) << question << " reaches the status strip";
    }
}

}  // namespace

namespace {

// Credits and points of a stored progress file can run to ten digits: each number keeps to its
// cell on one line, at the strip's size while it fits.
TEST_F(RoundStatusBarTest, LargeNumbersShrinkToKeepToTheirCellOnOneLine) {
    // The cases reach both ends of int; the lowest, with its minus sign, is the longest at eleven
    // characters. It is written as a subtraction because 2147483648 does not fit an int. A false
    // fullSize leaves the font size unchecked.
    struct Case {
        int credits;
        bool fullSize;
    } cases[] = {{100, true}, {12345, false}, {1234567890, false}, {2147483647, false}, {-2147483647 - 1, false}};
    engine::TextMeasurer* measurer = env.host().world().textMeasurer();
    ASSERT_NE(measurer, nullptr);
    for (const Case& c : cases) {
        env.data().credits = c.credits;
        env.driver.Step();
        engine::Element* e = env.driver.Find(kBar + "CreditsText");
        auto* text = e->Get<engine::Text>();
        // The digits must be complete, so a number may fit its cell only by a smaller font, not by
        // being cut or abbreviated.
        ASSERT_EQ(text->text(), std::to_string(c.credits));
        const engine::Rect cell = engine::ComputeFrame(e).local;
        // Measured with the font size the text has after the frame, which is the shrunken one
        // where it had to shrink.
        const engine::Vec2 drawn = measurer->Measure(text->text(), text->fontSize, text->fontStyle, 0, text->lineSpacing);
        EXPECT_LE(drawn.x, cell.w) << c.credits << " runs out of its cell at size " << text->fontSize;
        EXPECT_LE(drawn.y, cell.h) << c.credits;
        EXPECT_FALSE(text->wrap && drawn.x > cell.w) << c.credits << " wraps";
        if (c.fullSize) {
            EXPECT_EQ(text->fontSize, 30) << c.credits << " shrank though it fits";
        }
    }
}

}  // namespace
