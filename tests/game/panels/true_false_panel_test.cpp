// The true/false panels in the game scene: the buttons' pop-in timeline, the verdict reported at
// once for true and false statements, marks reset between questions, and question pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice_host.h"
#include "engine/ui/image.h"
#include "engine/input/input_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/panels/image_true_false_controller.h"
#include "game/panels/text_true_false_controller.h"
#include "game/panels/true_false_button.h"

namespace trivium::choice_test {
namespace {

// Runs the true/false panels, and for the keys the two-choice pick panel, in a ChoiceHost started
// afresh for each test. Show puts a statement up by its uuid and gives the time it appeared; the
// clock is then moved and a button pressed by tap, raw pointer events or key. Answers arrive in
// the round's report list, which grows over a whole test, so the tests either know its length or
// compare it with the length before the press. Animation and sound times are checked as offsets
// from the showing or the tap.
class TrueFalsePanelTest : public ::testing::Test {
protected:
    // A fatal failure inside StartPanels returns only from that function. The wrapper passes it on
    // to SetUp, and googletest then skips the test body instead of running it on panels that did
    // not start.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(h.StartPanels()); }
    ChoiceHost h;
};

struct Statement {
    const char* uuid;
    const char* panel;       // the panel element it is routed to
    // The button that is right for this statement, so FalseButton for "tf-false". It is the
    // element's name under the panel and is joined to the panel's path.
    const char* rightButton;
    const char* otherButton;
};

// The fixture is already a googletest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TrueFalseStatements : public TrueFalsePanelTest, public ::testing::WithParamInterface<Statement> {};

TEST_P(TrueFalseStatements, ButtonsPopInThenTheRightOneReportsCorrectAndTheOtherWrongAtOnce) {
    const Statement& s = GetParam();
    const std::string panel = std::string("Canvas/") + s.panel;
    double t0 = h.Show(s.uuid);
    // Checked before the clock moves: the buttons must be hidden from the very first moment, not
    // only once their animation starts.
    EXPECT_FALSE(h.driver.IsVisible(panel + "/TrueButton"));
    EXPECT_FALSE(h.driver.IsVisible(panel + "/FalseButton"));
    h.driver.Advance(0.5);
    EXPECT_EQ(Since(t0, h.PlaysOf(s.panel + std::string("/TrueButton"), "not-visible")), (std::vector<double>{0}));
    EXPECT_EQ(Since(t0, h.PlaysOf(s.panel + std::string("/FalseButton"), "not-visible")), (std::vector<double>{0}));
    // The whole list of times is compared, so an animation that played twice would fail as much as
    // one that came late. FALSE follows TRUE by 0.1 s.
    EXPECT_EQ(Since(t0, h.PlaysOf(s.panel + std::string("/TrueButton"), "enlarge")), (std::vector<double>{0.2}));
    EXPECT_EQ(Since(t0, h.PlaysOf(s.panel + std::string("/FalseButton"), "enlarge")), (std::vector<double>{0.3}));
    EXPECT_EQ(Since(t0, h.PlaysOf(s.panel + std::string("/QuestionScrollView"), "enlarge-horizontal")),
              (std::vector<double>{0}));
    EXPECT_EQ(h.driver.TextOf(panel + "/TrueButton"), "TRUE");
    EXPECT_EQ(h.driver.TextOf(panel + "/FalseButton"), "FALSE");

    ASSERT_TRUE(h.driver.StepUntilTakesPresses(panel + "/" + s.rightButton)) << "a button that popped in";
    // Read after the wait above, which may have moved the clock, so that the report and the sound
    // are measured from the tap itself.
    double tap = h.now();
    ASSERT_TRUE(h.driver.Tap(panel + "/" + s.rightButton)) << h.driver.lastError();
    ASSERT_EQ(h.round->reports.size(), 1u);
    EXPECT_TRUE(h.round->reports[0].correct);
    // The tolerance is far shorter than a frame of 1/60 s, so a verdict reported even one frame
    // later would fail.
    EXPECT_NEAR(h.round->reports[0].time, tap, 1e-6);
    EXPECT_EQ(Since(tap, h.SoundsOf("correct")), (std::vector<double>{0}));

    // The same statement again, answered the other way.
    h.Show(s.uuid);
    h.driver.Advance(0.5);
    ASSERT_TRUE(h.driver.StepUntilTakesPresses(panel + "/" + s.otherButton)) << "it popped in last";
    tap = h.now();
    ASSERT_TRUE(h.driver.Tap(panel + "/" + s.otherButton)) << h.driver.lastError();
    // Reports of the earlier answer stay in the list, so this one is the second, at index 1.
    ASSERT_EQ(h.round->reports.size(), 2u);
    EXPECT_FALSE(h.round->reports[1].correct);
    EXPECT_TRUE(h.round->reports[1].parameters.empty());
    EXPECT_NEAR(h.round->reports[1].time, tap, 1e-6);
    EXPECT_EQ(Since(tap, h.SoundsOf("wrong")), (std::vector<double>{0}));
    // The first answer did play "correct", yet none is found here: the sound records start afresh
    // between the two answers, while the reports do not.
    EXPECT_TRUE(h.SoundsOf("correct").empty());
}

INSTANTIATE_TEST_SUITE_P(Panels, TrueFalseStatements,
                         ::testing::Values(Statement{"tf-true", "TextTrueFalse", "TrueButton", "FalseButton"},
                                           Statement{"tf-false", "TextTrueFalse", "FalseButton", "TrueButton"},
                                           Statement{"image-tf-true", "ImageTrueFalse", "TrueButton", "FalseButton"},
                                           Statement{"image-tf-false", "ImageTrueFalse", "FalseButton", "TrueButton"}),
                         [](const auto& info) {
                             // A test name may not hold a hyphen, so "image-tf-true" becomes
                             // "image_tf_true".
                             std::string name = info.param.uuid;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// A player who knows where the buttons come taps as soon as each one shows, long before it has
// grown to its size: a fresh tap (the last one long ago) is taken in the frame after the first one
// that draws the button. TRUE grows from 0.2 s, FALSE from 0.3 s.
TEST_F(TrueFalsePanelTest, AFreshTapOnAButtonStillGrowingInIsTaken) {
    auto* panel = h.world().Find("Canvas/TextTrueFalse")->Get<TextTrueFalseController>();
    struct Case {
        const char* button;
        // The earliest moments are two frames after the button starts to grow: 0.2 + 2/60 is about
        // 0.233 s for TRUE, 0.3 + 2/60 about 0.333 s for FALSE.
        double after;  // seconds after the question showed
        bool correct;
    } cases[] = {
        {"TrueButton", 0.2 + 2.0 / 60, true}, {"TrueButton", 0.25, true},  {"TrueButton", 0.3, true},
        {"TrueButton", 0.35, true},           {"TrueButton", 0.45, true},  {"FalseButton", 0.3 + 2.0 / 60, false},
        {"FalseButton", 0.35, false},         {"FalseButton", 0.4, false}, {"FalseButton", 0.45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.after) + " s after the question");
        // The statement is true in every case, so TRUE must report correct and FALSE wrong.
        const double t0 = h.Show("tf-true");
        h.RunUntil(t0 + c.after);
        engine::Element* button = std::string(c.button) == "TrueButton" ? panel->TrueButton : panel->FalseButton;
        const size_t before = h.round->reports.size();
        // Worked out at this very moment, as the button is still changing size.
        const engine::Vec2 centre = engine::ComputeFrame(button).CanvasRect().Center();
        // Press and release are queued together and handled by the single step below, so the
        // report has to come in that same frame; nothing here waits for the button to be ready.
        h.world().input().QueuePointerDown(centre);
        h.world().input().QueuePointerUp(centre);
        h.driver.Step();
        ASSERT_EQ(h.round->reports.size(), before + 1) << "the tap was dropped";
        EXPECT_EQ(h.round->reports.back().correct, c.correct);
        // A second of rest makes the next case's tap a fresh one again.
        h.driver.Advance(1);
    }
}

TEST_F(TrueFalsePanelTest, TheNextStatementResetsTheMarkOfTheLastOne) {
    h.Show("tf-true");
    h.driver.Advance(0.5);
    auto* panel = h.world().Find("Canvas/TextTrueFalse")->Get<TextTrueFalseController>();
    // The mark says which button is the right answer. It is set when the statement is shown,
    // before anything is pressed.
    EXPECT_TRUE(panel->TrueButton->Get<TrueFalseButton>()->IsCorrect());
    h.Show("tf-false");
    EXPECT_FALSE(panel->TrueButton->Get<TrueFalseButton>()->IsCorrect());
    EXPECT_TRUE(panel->FalseButton->Get<TrueFalseButton>()->IsCorrect());
    EXPECT_EQ(panel->QuestionText->text(), "Sound travels faster than light.");
    h.driver.Advance(0.5);
    // TRUE was right for the statement before. Had its mark been left over, this tap would be
    // reported as correct.
    ASSERT_TRUE(h.driver.Tap("Canvas/TextTrueFalse/TrueButton"));
    ASSERT_EQ(h.round->reports.size(), 1u);
    EXPECT_FALSE(h.round->reports[0].correct);
}

// The two-button panels from the keyboard: each key presses its button as a tap would.
TEST_F(TrueFalsePanelTest, KeysPressTheirButtonAsATapWould) {
    // The arrows belong to the pick panel and the letters to the true/false panels: "left" does
    // nothing on "tf-true", and "t" does nothing on "pick-first". The digits work on both, while
    // "3" has no button.
    struct Case {
        const char* uuid;
        const char* key;
        int verdict;  // 1 correct, 0 wrong, -1 none
    } cases[] = {
        {"tf-true", "t", 1},         {"tf-true", "shift+t", 1}, {"tf-true", "1", 1},     {"tf-true", "f", 0},
        {"tf-true", "2", 0},         {"tf-false", "f", 1},      {"tf-true", "3", -1},    {"tf-true", "left", -1},
        {"image-tf-true", "t", 1},   {"image-tf-false", "2", 1}, {"pick-first", "1", 1}, {"pick-first", "left", 1},
        {"pick-first", "right", 0},  {"pick-second", "2", 1},   {"pick-first", "t", -1},
    };
    for (const Case& c : cases) {
        h.Show(c.uuid);
        h.driver.Advance(0.6);  // both buttons in, and past the tap guard of the last one
        const size_t before = h.round->reports.size();
        // This holds for the keys without a button too, so a true result does not say that
        // anything was pressed; only the number of reports tells.
        ASSERT_TRUE(h.driver.Key(c.key));
        if (c.verdict < 0) {
            EXPECT_EQ(h.round->reports.size(), before) << c.uuid << " " << c.key;
            continue;
        }
        ASSERT_EQ(h.round->reports.size(), before + 1) << c.uuid << " " << c.key;
        EXPECT_EQ(h.round->reports.back().correct, c.verdict == 1) << c.uuid << " " << c.key;
    }
}

TEST_F(TrueFalsePanelTest, TwoPicturesInARowFreeTheFirst) {
    h.Show("image-tf-true");
    auto* panel = h.world().Find("Canvas/ImageTrueFalse")->Get<ImageTrueFalseController>();
    // The handle is kept beyond the panel's use of it, so that it can be asked later whether the
    // picture still exists.
    engine::Picture first = panel->QuestionImage->picture;
    ASSERT_TRUE(engine::IsValid(first));
    EXPECT_EQ(first->width, 200);
    double t0 = h.Show("image-tf-false");
    // No frame is stepped after Show: the old picture has to be gone as soon as the new question
    // is up.
    EXPECT_FALSE(engine::IsValid(first)) << "the first picture was not freed";
    engine::Picture second = panel->QuestionImage->picture;
    ASSERT_TRUE(engine::IsValid(second));
    EXPECT_EQ(second->width, 320);
    EXPECT_EQ(second->height, 200);
    // The element takes the picture's own size. The first picture was 200 wide, so a size left
    // over from it would show.
    EXPECT_EQ(panel->QuestionImage->element()->rect.sizeDelta, engine::Vec2(320, 200));
    EXPECT_EQ(Since(t0, h.PlaysOf("ImageTrueFalse/ImageQuestionPanel", "enlarge-vertical")), (std::vector<double>{0}));
}

}  // namespace
}  // namespace trivium::choice_test
