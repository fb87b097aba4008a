// The multiple-choice panels in the game scene, played through real taps on the virtual clock:
// the pop-in timeline, the answer feedback and its report, pooled buttons, and question pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice_host.h"
#include "engine/core/color.h"
#include "engine/input/input_system.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/panels/image_abcd_controller.h"
#include "game/panels/text_abcd_controller.h"
#include "game/panels/text_answer_button.h"

namespace trivium::choice_test {
namespace {

using engine::Element;

// Gives the button's background as an HTML colour string. A missing component or background yields
// a text that equals none of the colours below, so a comparison fails with a readable message
// instead of a crash.
std::string ColourOf(const Element* button) {
    auto* answer = button->Get<TextAnswerButton>();
    return answer && answer->background ? engine::ToHtmlColor(answer->background->color) : "<no background>";
}

// Keeps the order of the list, so the result can be compared with the answers in the order the
// question shows them. Each element must carry a TextAnswerButton with its text set, as neither is
// checked here.
std::vector<std::string> TextsOf(const std::vector<Element*>& buttons) {
    std::vector<std::string> texts;
    for (Element* b : buttons) texts.push_back(b->Get<TextAnswerButton>()->buttonText->text());
    return texts;
}

// These are compared as strings with what ToHtmlColor returns, so the hash sign, the six digits
// and the upper case all matter. Green marks the correct answer, red a wrong tap, and white a
// button without feedback.
constexpr const char* kGreen = "#009030";
constexpr const char* kRed = "#BA0015";
constexpr const char* kWhite = "#FFFFFF";

// googletest builds a new fixture for each test, so every test has its own host, and the counts of
// reports and sounds below cover that test alone.
class ABCDPanelTest : public ::testing::Test {
protected:
    // A fatal failure inside StartPanels would only return from StartPanels. The wrapper makes it
    // fatal here too, and googletest then skips the test body instead of running it on a
    // half-built scene.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(h.StartPanels()); }
    TextABCDController* Panel() { return h.world().Find("Canvas/TextABCD")->Get<TextABCDController>(); }
    // Shows the question and lets every button pop in; returns the time it was shown.
    double ShowAndSettle(const std::string& uuid) {
        // Taken when the question is shown, not after the wait. With four answers the last pop-in,
        // the hint button's, starts at 0.5 s, so 0.6 s is past every start; the eight-answer tests
        // wait 1.2 s in all.
        double t0 = h.Show(uuid);
        h.driver.Advance(0.6);
        return t0;
    }
    ChoiceHost h;
};

TEST_F(ABCDPanelTest, FourAnswersPopInInOrderAndTheHintButtonFollows) {
    double t0 = h.Show("abcd-four");
    TextABCDController* panel = Panel();
    EXPECT_EQ(panel->QuestionText->text(), "Which planet is the largest?");
    // Fatal because the checks below index answers 0 to 3.
    ASSERT_EQ(panel->answerButtonGameObjects.size(), 4u);
    EXPECT_EQ(TextsOf(panel->answerButtonGameObjects), (std::vector<std::string>{"Mercury", "Venus", "Jupiter", "Mars"}));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(panel->answerButtonGameObjects[i]->Get<TextAnswerButton>()->IsCorrect(), i == 2) << "answer " << i;
    // The panel's own pointer must agree with the IsCorrect flags: both name index 2, Jupiter.
    EXPECT_EQ(panel->correctButton, panel->answerButtonGameObjects[2]);
    // Before they pop in the buttons are out of view and out of reach.
    EXPECT_FALSE(engine::IsShown(panel->answerButtonGameObjects[3]));
    EXPECT_FALSE(h.driver.IsVisible("Canvas/TextABCD/HintButton"));

    h.driver.Advance(0.6);
    EXPECT_EQ(Since(t0, h.PlaysOf("QuestionScrollView", "enlarge-horizontal")), (std::vector<double>{0}));
    // Answer i starts i times 0.1 s after the question, so the fourth starts at 0.3 s. The hint
    // button follows 0.2 s after that, at 0.5 s. The lists are compared whole, so an extra or
    // repeated play fails as well.
    EXPECT_EQ(Since(t0, h.PlaysOf("answerButtonParent/AnswerButton", "enlarge")),
              (std::vector<double>{0, 0.1, 0.2, 0.3}));
    EXPECT_EQ(Since(t0, h.PlaysOf("TextABCD/HintButton", "enlarge")), (std::vector<double>{0.5}));
    EXPECT_EQ(Since(t0, h.SoundsOf("show_question")), (std::vector<double>{0}));
    for (Element* b : panel->answerButtonGameObjects) {
        EXPECT_TRUE(engine::IsShown(b)) << b->Path();
        EXPECT_EQ(ColourOf(b), kWhite);
    }
    EXPECT_TRUE(h.driver.IsVisible("Canvas/TextABCD/HintButton"));
}

TEST_F(ABCDPanelTest, ACorrectTapTurnsGreenBlocksInputAndReportsAfterHalfASecond) {
    ShowAndSettle("abcd-four");
    Element* jupiter = Panel()->answerButtonGameObjects[2];
    // Read before the tap, so that the feedback sound is expected at offset 0 and the report at
    // offset 0.5.
    double tap = h.now();
    ASSERT_TRUE(h.driver.TapText("Jupiter")) << h.driver.lastError();

    EXPECT_EQ(ColourOf(jupiter), kGreen);
    EXPECT_EQ(Since(tap, h.SoundsOf("correct")), (std::vector<double>{0}));
    EXPECT_TRUE(h.driver.IsVisible("UntouchableOverlay")) << "input is not blocked after the tap";
    // RunUntil stops short of the frame that handles the 0.5 s mark, and the single Step after it
    // runs that frame. Checking on both sides pins the report to one frame, neither early nor
    // late.
    h.RunUntil(tap + 0.5);
    EXPECT_TRUE(h.round->reports.empty()) << "reported before 0.5 s";
    h.host.Step();
    ASSERT_EQ(h.round->reports.size(), 1u);
    EXPECT_TRUE(h.round->reports[0].correct);
    EXPECT_NEAR(h.round->reports[0].time - tap, 0.5, 1e-6);
    EXPECT_TRUE(h.SoundsOf("wrong").empty());
}

TEST_F(ABCDPanelTest, AWrongTapBlinksTheCorrectAnswerAndReportsAfterOnePointFourSeconds) {
    ShowAndSettle("abcd-four");
    Element* mars = Panel()->answerButtonGameObjects[3];
    Element* jupiter = Panel()->answerButtonGameObjects[2];
    double tap = h.now();
    ASSERT_TRUE(h.driver.TapText("Mars")) << h.driver.lastError();
    EXPECT_EQ(ColourOf(mars), kRed);
    // The correct answer stays white at first; its blink starts only 0.2 s after the tap.
    EXPECT_EQ(ColourOf(jupiter), kWhite);
    EXPECT_EQ(Since(tap, h.SoundsOf("wrong")), (std::vector<double>{0}));

    // One colour change of the correct button: when it falls after the tap, and the colours just
    // before and just after it.
    struct Step {
        double at;
        const char* before;
        const char* after;
    };
    // The blink goes green at 0.2 s, white at 0.5 s and green again at 0.8 s. It ends on green,
    // and the report follows 0.6 s later, at 1.4 s. The tapped answer must stay red all through.
    for (const Step& step : {Step{0.2, kWhite, kGreen}, Step{0.5, kGreen, kWhite}, Step{0.8, kWhite, kGreen}}) {
        h.RunUntil(tap + step.at);
        EXPECT_EQ(ColourOf(jupiter), step.before) << "just before " << step.at << " s";
        h.host.Step();
        EXPECT_EQ(ColourOf(jupiter), step.after) << "at " << step.at << " s";
        EXPECT_EQ(ColourOf(mars), kRed) << "the tapped answer at " << step.at << " s";
    }
    h.RunUntil(tap + 1.4);
    EXPECT_TRUE(h.round->reports.empty()) << "reported before 1.4 s";
    h.host.Step();
    ASSERT_EQ(h.round->reports.size(), 1u);
    EXPECT_FALSE(h.round->reports[0].correct);
    EXPECT_TRUE(h.round->reports[0].parameters.empty());
    EXPECT_NEAR(h.round->reports[0].time - tap, 1.4, 1e-6);
    // Both colours are still in place when the report goes out; nothing resets them until the
    // buttons are used for another question.
    EXPECT_EQ(ColourOf(jupiter), kGreen);
    EXPECT_EQ(ColourOf(mars), kRed);
}

TEST_F(ABCDPanelTest, ASecondTapDuringTheFeedbackMeetsTheCoverAndChangesNothing) {
    ShowAndSettle("abcd-four");
    Element* venus = Panel()->answerButtonGameObjects[1];
    ASSERT_TRUE(h.driver.TapText("Mars"));
    // TapText succeeds even though the cover takes the tap, so this line proves only that the tap
    // was sent. The checks after the wait show that it had no effect.
    ASSERT_TRUE(h.driver.TapText("Venus"));
    // A second answer wrongly accepted would report 1.4 s after its tap, so 2 s is long enough for
    // it to show up in the count.
    h.driver.Advance(2);
    EXPECT_EQ(ColourOf(venus), kWhite);
    EXPECT_EQ(h.round->reports.size(), 1u);
    EXPECT_EQ(h.SoundsOf("wrong").size(), 1u);
}

TEST_F(ABCDPanelTest, KeysAnswerAsTapsDoAndAKeyDuringTheFeedbackChangesNothing) {
    ShowAndSettle("abcd-four");
    Element* venus = Panel()->answerButtonGameObjects[1];
    Element* mars = Panel()->answerButtonGameObjects[3];
    // The order matters: key 4 must start the feedback before key 2 arrives, or Venus would be the
    // answer taken. Key also returns true for presses that change nothing, such as the 9.
    ASSERT_TRUE(h.driver.Key("4"));  // Mars, the fourth answer
    ASSERT_TRUE(h.driver.Key("2"));  // during the feedback: meets the cover
    ASSERT_TRUE(h.driver.Key("9"));  // no ninth answer
    h.driver.Advance(2);
    EXPECT_EQ(ColourOf(mars), kRed);
    EXPECT_TRUE(mars->Find("WrongMark")->activeSelf()) << "the red goes with a cross";
    EXPECT_TRUE(engine::IsShown(mars->Find("WrongMark"))) << "the cross is clipped away";
    // Only the horizontal edges are compared: the cross must start at or after the button's left
    // edge and end at or before its right edge.
    const engine::Rect cross = engine::ComputeFrame(mars->Find("WrongMark")).CanvasRect();
    const engine::Rect button = engine::ComputeFrame(mars).CanvasRect();
    EXPECT_TRUE(cross.x >= button.x && cross.x + cross.w <= button.x + button.w)
        << "the cross sticks out of its button, where a scrolled answer list clips it";
    EXPECT_EQ(ColourOf(venus), kWhite);
    EXPECT_FALSE(venus->Find("WrongMark")->activeSelf());
    EXPECT_EQ(h.round->reports.size(), 1u);
    EXPECT_EQ(h.SoundsOf("wrong").size(), 1u);
}

// On AZERTY the third digit key types a double quote: its place in the digit row still answers.
TEST_F(ABCDPanelTest, ADigitRowKeyThatTypesASymbolAnswersByItsPlace) {
    ShowAndSettle("abcd-four");
    Element* jupiter = Panel()->answerButtonGameObjects[2];
    // The typed character is a double quote and the last value gives the key's place in the row,
    // so a panel that looked at the character alone would not answer. The event is only queued
    // here; the frames run by Advance handle it.
    h.world().input().QueueKeyDown({"\"", "\"", false, "3"});
    h.driver.Advance(2);
    EXPECT_EQ(ColourOf(jupiter), kGreen) << "the key at the place of 3 did not answer Jupiter";
    EXPECT_EQ(h.round->reports.size(), 1u);
}

TEST_F(ABCDPanelTest, AReusedButtonComesBackWhiteWithItsNewAnswerAndMark) {
    ShowAndSettle("abcd-four");
    // A copy, not a reference: the panel's list is filled again for the next question, and the old
    // buttons are needed for the comparison.
    std::vector<Element*> first = Panel()->answerButtonGameObjects;
    ASSERT_TRUE(h.driver.TapText("Mars"));
    h.driver.Advance(1.5);
    // Both colours must really be there before the next question, or finding the buttons white
    // afterwards would prove nothing.
    ASSERT_EQ(ColourOf(first[3]), kRed);
    ASSERT_EQ(ColourOf(first[2]), kGreen);

    h.round->SetButtonsEnabled(true);  // as the round does before the next question
    ShowAndSettle("abcd-second");
    std::vector<Element*> second = Panel()->answerButtonGameObjects;
    // Compares element pointers in order, so the buttons must come back in the same positions as
    // well. That is what puts the old red and green buttons among those checked below.
    EXPECT_EQ(second, first) << "the pool did not hand the same buttons back";
    EXPECT_EQ(TextsOf(second), (std::vector<std::string>{"Six", "Five", "Seven", "Eight"}));
    for (size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(ColourOf(second[i]), kWhite) << "button " << i;
        // The correct mark has to move from index 2 to index 0; a flag left over from the last
        // question would fail at button 2.
        EXPECT_EQ(second[i]->Get<TextAnswerButton>()->IsCorrect(), i == 0) << "button " << i;
    }
    EXPECT_EQ(Panel()->correctButton, second[0]);
    double tap = h.now();
    ASSERT_TRUE(h.driver.TapText("Six"));
    h.driver.Advance(0.6);
    // Reports add up over the questions of one test: entry 0 belongs to Mars and entry 1 to Six.
    ASSERT_EQ(h.round->reports.size(), 2u);
    EXPECT_TRUE(h.round->reports[1].correct);
    EXPECT_NEAR(h.round->reports[1].time - tap, 0.5, 1e-6);
}

// The correct answer named by the content is not in its list: no button is correct, and the
// wrong-answer feedback must not colour the last question's correct button (now reused here).
TEST_F(ABCDPanelTest, ACorrectAnswerOutsideTheListLeavesNoCorrectButtonAndNoBlink) {
    ShowAndSettle("abcd-four");
    // Answered correctly on purpose, so that a button that was green and marked correct goes back
    // to the pool before the next question.
    ASSERT_TRUE(h.driver.TapText("Jupiter"));
    h.driver.Advance(0.6);
    h.round->SetButtonsEnabled(true);

    ShowAndSettle("abcd-outside");
    TextABCDController* panel = Panel();
    EXPECT_EQ(panel->correctButton, nullptr);
    for (Element* b : panel->answerButtonGameObjects) EXPECT_FALSE(b->Get<TextAnswerButton>()->IsCorrect());

    double tap = h.now();
    ASSERT_TRUE(h.driver.TapText("Nine"));
    // Samples 0.02 s after each moment at which a blink would change colour, and once more at 1.2
    // s, between the last change and the report.
    for (double at : {0.2, 0.5, 0.8, 1.2}) {
        h.RunUntil(tap + at + 0.02);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(ColourOf(panel->answerButtonGameObjects[i]), kWhite) << "button " << i << " at " << at << " s";
    }
    // The last sample was at about 1.22 s, so this wait passes the 1.4 s mark. The report must
    // come on time even though there is no correct button to blink.
    h.driver.Advance(0.3);
    ASSERT_EQ(h.round->reports.size(), 2u);
    EXPECT_FALSE(h.round->reports[1].correct);
    EXPECT_NEAR(h.round->reports[1].time - tap, 1.4, 1e-6);
}

// Inherits the host and the helpers. The tests of the base fixture are not run again for this
// class, since TEST_F ties each test to the fixture it names.
class ImageABCDPanelTest : public ABCDPanelTest {
protected:
    ImageABCDController* ImagePanel() { return h.world().Find("Canvas/ImageABCD")->Get<ImageABCDController>(); }
};

TEST_F(ImageABCDPanelTest, TwoPicturesInARowFreeTheFirstAndFitEachInItsFrame) {
    struct Case {
        const char* uuid;
        int width, height;
    };
    // Empty on the first pass, which skips the check for a freed picture. The handle can still be
    // read after the picture is freed: it is then invalid and its width is 0.
    engine::Picture previous;
    // The two sizes have their sides swapped, so a size kept from the first picture would fail on
    // the second.
    for (const Case& c : {Case{"image-abcd-landscape", 320, 200}, Case{"image-abcd-portrait", 200, 320}}) {
        SCOPED_TRACE(c.uuid);
        h.round->SetButtonsEnabled(true);
        double t0 = h.Show(c.uuid);
        ImageABCDController* panel = ImagePanel();
        if (previous) {
            EXPECT_FALSE(engine::IsValid(previous)) << "the last question's picture was not freed";
            EXPECT_EQ(previous->width, 0);
        }
        engine::Picture shown = panel->QuestionImage->picture;
        ASSERT_TRUE(engine::IsValid(shown));
        EXPECT_EQ(shown->width, c.width);
        EXPECT_EQ(shown->height, c.height);
        const engine::RectTransform& rt = panel->QuestionImage->element()->rect;
        // The rect keeps the picture's own pixel size and the fitting is done by the scale, so the
        // size on screen is the product of the two, as worked out below.
        EXPECT_EQ(rt.sizeDelta, engine::Vec2(static_cast<float>(c.width), static_cast<float>(c.height)));
        // Fitted: inside the frame, touching it on one side.
        engine::Rect frame = engine::ComputeFrame(panel->ImageQuestionPanel).local;
        float w = rt.sizeDelta.x * rt.localScale.x, hgt = rt.sizeDelta.y * rt.localScale.y;
        // The inset applies at both edges, hence twice per direction.
        float roomW = frame.w - 2 * ImageABCDController::kPictureInset;
        float roomH = frame.h - 2 * ImageABCDController::kPictureInset;
        EXPECT_LE(w, roomW + 0.01f);
        EXPECT_LE(hgt, roomH + 0.01f);
        // The larger scale that still fits makes one side equal to the room. In a room of 400 by
        // 400, for example, a 320 by 200 picture would take scale 1.25 and cover 400 by 250.
        // Without this check a picture drawn far too small would pass.
        EXPECT_TRUE(std::abs(w - roomW) < 0.01f || std::abs(hgt - roomH) < 0.01f) << w << " x " << hgt;
        EXPECT_EQ(Since(t0, h.PlaysOf("ImageABCD/ImageQuestionPanel", "enlarge-vertical")), (std::vector<double>{0}));
        EXPECT_EQ(Since(t0, h.PlaysOf("ImageABCD/QuestionScrollView", "enlarge-horizontal")), (std::vector<double>{0}));
        previous = shown;
        h.driver.Advance(0.6);
        // The first question is answered correctly and the second wrongly. The 1.5 s wait outlasts
        // both report delays, 0.5 s and 1.4 s, so each pass adds exactly one report.
        ASSERT_TRUE(h.driver.TapText(c.uuid == std::string("image-abcd-landscape") ? "Yellow into orange" : "Red"));
        h.driver.Advance(1.5);
    }
    ASSERT_EQ(h.round->reports.size(), 2u);
    EXPECT_TRUE(h.round->reports[0].correct);
    EXPECT_FALSE(h.round->reports[1].correct);
}

}  // namespace
}  // namespace trivium::choice_test

namespace trivium::choice_test {
namespace {

// Any number of answers from two on: up to six share the answer area with smaller buttons, a
// longer list keeps the six-answer size and scrolls.
struct CountCase {
    const char* uuid;
    // The number of buttons expected. It also becomes the test's name suffix, so no two cases may
    // share a count.
    size_t answers;
};
class ABCDAnswerCount : public ABCDPanelTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ABCDAnswerCount, EveryAnswerFitsTheAreaOrScrollsIntoIt) {
    const CountCase& c = GetParam();
    h.Show(c.uuid);
    // At the 0.1 s spacing seen with four answers, an eighth button would start only at 0.7 s, so
    // the usual 0.6 s would be too short.
    h.driver.Advance(1.2);
    const auto& buttons = Panel()->answerButtonGameObjects;
    ASSERT_EQ(buttons.size(), c.answers);
    // Brings the layout up to date before any frame is measured; the positions compared below
    // depend on it.
    engine::ApplyLayoutGroups(h.world());
    Element* areaElement = h.world().Find("Canvas/TextABCD/AnswerArea");
    ASSERT_NE(areaElement, nullptr);
    const engine::Rect area = engine::ComputeFrame(areaElement).CanvasRect();
    const engine::Rect hint = engine::ComputeFrame(Panel()->HintButton).CanvasRect();
    // Canvas y grows upwards, so y is a rectangle's bottom and y + h its top. The top of the
    // answer area must not pass the bottom of the hint button.
    EXPECT_LE(area.y + area.h, hint.y + 0.01f) << "the answers reach into the hint row";
    // Walks down the list: each button's top may not pass the bottom of the one before. With the
    // area's top at 300, a button at y 240 and 50 high tops out at 290 and passes, and the next
    // must then stay at or below 240.
    float previousBottom = area.y + area.h;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect r = engine::ComputeFrame(buttons[i]).CanvasRect();
        EXPECT_LE(r.y + r.h, previousBottom + 0.01f) << "answer " << i << " overlaps the one above";
        previousBottom = r.y;
        // Only the answers that fit on screen must lie inside the area at rest. Later ones may
        // start below it and are checked after the drag.
        if (i < ABCDController::kAnswersOnScreen) {
            EXPECT_GE(r.y, area.y - 0.01f) << "answer " << i << " of " << c.answers << " lies below the answer area";
        }
        EXPECT_FLOAT_EQ(r.h, engine::ComputeFrame(buttons[0]).CanvasRect().h) << "answers of one question share a size";
    }
    auto* scroll = areaElement->Get<engine::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    // A list that fits must have nothing to scroll, so its range is exactly 0 and the drag below
    // does not apply.
    if (c.answers <= static_cast<size_t>(ABCDController::kAnswersOnScreen)) {
        EXPECT_EQ(scroll->ScrollRange(), 0.f);
        return;
    }
    EXPECT_GT(scroll->ScrollRange(), 0.f);
    // A drag from a gap between two answers, y up: the list moves up.
    const engine::Vec2 gap{area.Center().x, engine::ComputeFrame(buttons[1]).CanvasRect().y - 2};
    // A very long drag, meant to take the list to its end, where the bottom of the last answer
    // must have come up to the area's lower edge or above it.
    h.driver.DragAt(gap, gap + engine::Vec2{0, 2000});
    const engine::Rect last = engine::ComputeFrame(buttons.back()).CanvasRect();
    EXPECT_GE(last.y, area.y - 0.01f) << "the last answer cannot be scrolled into view";
    EXPECT_TRUE(h.round->reports.empty()) << "scrolling answered the question";
}

TEST_F(ABCDPanelTest, ADragThatStartsOnAnAnswerScrollsTheListAndAnswersNothing) {
    ShowAndSettle("abcd-eight");
    // Together with the wait in ShowAndSettle this makes 1.2 s, to let all eight buttons pop in.
    h.driver.Advance(0.6);
    engine::ApplyLayoutGroups(h.world());
    Element* areaElement = h.world().Find("Canvas/TextABCD/AnswerArea");
    ASSERT_NE(areaElement, nullptr);
    auto* scroll = areaElement->Get<engine::ScrollView>();
    ASSERT_GT(scroll->ScrollRange(), 0.f);
    Element* content = scroll->content;
    // Up the list from the second answer, then back down from the sixth; each drag lifts where it
    // turned back a little, over the answer it started on, as a finger scrolling does.
    struct Drag {
        // Zero-based index of the button the finger goes down on.
        int answer;
        std::vector<float> path;  // y offsets from the start, a frame each
    } drags[] = {{1, {20, 60, 100, 80}}, {5, {-20, -50, -40}}};
    // The first drag rises to 100 and lifts at 80, so the list ends 80 higher; the second drops to
    // -50 and lifts at -40, so it ends 40 lower. The turn back brings the finger nearer to where
    // it started, which must still not count as a tap.
    for (const Drag& d : drags) {
        SCOPED_TRACE("from answer " + std::to_string(d.answer));
        Element* from = Panel()->answerButtonGameObjects[static_cast<size_t>(d.answer)];
        // Measured anew for each drag, because the first one has moved the list and the buttons in
        // it.
        const engine::Vec2 start = engine::ComputeFrame(from).CanvasRect().Center();
        const float before = content->rect.anchoredPosition.y;
        auto& input = h.world().input();
        input.QueuePointerDown(start);
        h.driver.Step();
        for (float dy : d.path) {
            input.QueuePointerMove(start + engine::Vec2{0, dy});
            // One frame for each move, so the input sees a path with its turning point instead of
            // one jump to the end.
            h.driver.Step();
        }
        h.driver.Advance(0.3);  // the finger rests before it lifts: no fling
        input.QueuePointerUp(start + engine::Vec2{0, d.path.back()});
        h.driver.Step();
        // Only the final offset counts, not the farthest one. The equality holds only while the
        // list does not run into either end of its scroll range.
        EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, before + d.path.back()) << "the list does not follow the finger";
        // Longer than the 1.4 s a wrong answer takes to report, so a drag mistaken for a tap would
        // be in the list by now.
        h.driver.Advance(1.5);
        EXPECT_TRUE(h.round->reports.empty()) << "the drag answered the question";
    }
    // A tap still answers.
    h.driver.Advance(0.6);
    const engine::Vec2 third = engine::ComputeFrame(Panel()->answerButtonGameObjects[3]).CanvasRect().Center();
    h.world().input().QueuePointerDown(third);
    // Down and up are queued at the same point with no move between them, which makes this a tap
    // and not a drag.
    h.world().input().QueuePointerUp(third);
    h.driver.Advance(1.5);
    EXPECT_EQ(h.round->reports.size(), 1u);
}

// Keys 7 and 8 of an eight-answer question name answers the list has scrolled out of view.
TEST_F(ABCDPanelTest, AKeyForAnAnswerScrolledOutOfViewScrollsItInAndTakesIt) {
    h.Show("abcd-eight");
    h.driver.Advance(1.2);
    // Index 7 is the eighth answer, the one key 8 names.
    Element* august = Panel()->answerButtonGameObjects[7];
    engine::ApplyLayoutGroups(h.world());
    // The precondition of the test: if the button could be reached already, the key would answer
    // without any scrolling.
    ASSERT_FALSE(h.world().input().Reachable(august)) << "the eighth answer is in view: the test shows nothing";
    ASSERT_TRUE(h.driver.Key("8"));
    // Leaves time for the scroll as well as the 1.4 s before a wrong answer is reported; August
    // turns red, so it is a wrong one.
    h.driver.Advance(2);
    ASSERT_EQ(h.round->reports.size(), 1u) << "key 8 did not answer";
    EXPECT_EQ(ColourOf(august), kRed);
    const engine::Rect area = engine::ComputeFrame(h.world().Find("Canvas/TextABCD/AnswerArea")).CanvasRect();
    const engine::Rect r = engine::ComputeFrame(august).CanvasRect();
    // Both edges must lie within the area, so a button scrolled only partly into view fails. Half
    // a unit of slack is allowed.
    EXPECT_TRUE(r.y >= area.y - 0.5f && r.y + r.h <= area.y + area.h + 0.5f) << "the answer taken is not in view";
}

TEST_F(ABCDPanelTest, AnAnswerTooLongForItsButtonShrinksThenIsCutAtTheButtonsEdge) {
    ShowAndSettle("abcd-overlong");
    Element* button = Panel()->answerButtonGameObjects[0];
    auto* answer = button->Get<TextAnswerButton>();
    // The text has shrunk to the smallest size allowed and can give no more room, so the rest has
    // to be cut by a clip.
    EXPECT_EQ(answer->buttonText->fontSize, answer->minFontSize);
    std::vector<engine::DrawCommand> commands;
    engine::BuildDrawList(h.world(), commands);
    const engine::Rect edge = engine::ComputeFrame(button).CanvasRect();
    // Replays the draw list's clip commands as a stack. Whatever is on top when the answer's text
    // comes up is the clip in force for it.
    std::vector<engine::Rect> clips;
    bool drawn = false;
    for (const engine::DrawCommand& c : commands) {
        if (c.kind == engine::DrawCommand::Kind::PushClip) clips.push_back(c.rect);
        if (c.kind == engine::DrawCommand::Kind::PopClip && !clips.empty()) clips.pop_back();
        // Passes over everything but this answer's own text. The comparison is by text object, so
        // another label with the same words would not match.
        if (c.kind != engine::DrawCommand::Kind::Text || c.text != answer->buttonText) continue;
        drawn = true;
        ASSERT_FALSE(clips.empty()) << "the answer is drawn without a clip";
        // The innermost clip must lie within the button on all four sides; one reaching past an
        // edge could let the text spill out there.
        const engine::Rect& clip = clips.back();
        EXPECT_GE(clip.x, edge.x - 0.01f);
        EXPECT_GE(clip.y, edge.y - 0.01f);
        EXPECT_LE(clip.x + clip.w, edge.x + edge.w + 0.01f);
        EXPECT_LE(clip.y + clip.h, edge.y + edge.h + 0.01f);
    }
    // The checks in the loop run only if the text turns up, so without this line a text that was
    // never drawn would pass.
    EXPECT_TRUE(drawn);
}

// Three to six answers share the area without scrolling, with six right at the limit, and eight
// goes past it. The last argument names each case by its count, so the eight-answer case ends in
// "/8".
INSTANTIATE_TEST_SUITE_P(Counts, ABCDAnswerCount,
                         ::testing::Values(CountCase{"abcd-three", 3}, CountCase{"abcd-four", 4},
                                           CountCase{"abcd-five", 5}, CountCase{"abcd-six", 6},
                                           CountCase{"abcd-eight", 8}),
                         [](const auto& info) { return std::to_string(info.param.answers); });

}  // namespace
}  // namespace trivium::choice_test
