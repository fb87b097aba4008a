// The image-guess panel: its picture and text, when it reports the keyboard's verdict, the one
// retry, and that a judged answer is reported once whatever the player taps before the report.
#include <gtest/gtest.h>

#include "keyboard_panel_host.h"

namespace trivium::testing_panels {
namespace {

// Plays the image-guess panel through a PanelHost, by typed letters, hints and giving up, and
// checks the verdicts the host collects. A verdict comes only some time after the answer is
// judged, so a test lets the clock run before it reads the list, and measures the delay from one
// kFrame before Now(), the frame of the deciding tap. Showing a record again needs
// SetGameplayEnabled(true) first. The "try_again" parameter marks a miss that still has its retry;
// a final miss carries none.
constexpr double kFrame = 1.0 / 60;

TEST(ImageGuessPanel, ShowsTheQuestionAndItsPictureAtItsPixelSize) {
    PanelHost h;
    Question first = GuessQuestion("France", "flags/fr.jpg");
    h.Show(first);
    ImageGuessController* panel = h.imageGuess();
    EXPECT_EQ(h.driver.TextOf("QuestionText"), "Which country's flag is this?");
    // This copy of the handle lives on past the second Show, where it must turn invalid: holding
    // it does not keep the pixels.
    engine::Picture shown = panel->QuestionImage->picture;
    ASSERT_TRUE(engine::IsValid(shown));
    EXPECT_FALSE(shown->placeholder);
    EXPECT_EQ(panel->QuestionImage->element()->rect.sizeDelta,
              engine::Vec2(static_cast<float>(shown->width), static_cast<float>(shown->height)));
    EXPECT_EQ(h.TimesOf(panel->ImageQuestionPanel->Path(), "enlarge-vertical").size(), 1u);
    EXPECT_EQ(h.TimesOf(panel->QuestionScrollView->Path(), "enlarge-horizontal").size(), 1u);

    Question second = GuessQuestion("Japan", "flags/jp.jpg");
    h.Show(second);
    EXPECT_FALSE(engine::IsValid(shown)) << "the previous picture's pixels are freed";
    // Show clears no records, so the count covers both showings; 1 would mean the second question
    // came in without its animation.
    EXPECT_EQ(h.TimesOf(panel->ImageQuestionPanel->Path(), "enlarge-vertical").size(), 2u);
}

TEST(ImageGuessPanel, CorrectAnswerIsReportedAfterTheWaveAndAPause) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    h.Type("PARI");
    // Drops the clicks of P, A, R and I, so that the sounds and marks checked below belong to the
    // deciding letter alone.
    h.host.ClearRecords();
    h.Type("S");
    const double typed = h.driver.Now() - kFrame;  // the frame the last tap was handled in
    EXPECT_EQ(h.driver.SoundNames(), (std::vector<std::string>{"letter_click", "correct"}));
    h.driver.Advance(1.0);

    // Each letter slot is marked 0.05 s after the one before.
    std::vector<double> marks;
    for (auto& r : h.driver.Animations())
        if (r.state == "mark-correct") marks.push_back(r.time - typed);
    ASSERT_EQ(marks.size(), 5u);
    for (size_t i = 0; i < marks.size(); ++i) EXPECT_NEAR(marks[i], 0.05 * static_cast<double>(i), 1e-6) << "slot " << i;
    ASSERT_EQ(h.verdicts.size(), 1u);
    EXPECT_TRUE(h.verdicts[0].correct);
    // The last slot is marked at 4 * 0.05 = 0.2 s, so the whole wave has been on screen for 0.45 s
    // when the report comes.
    EXPECT_NEAR(h.verdicts[0].time - typed, 0.65, 1e-6);
}

TEST(ImageGuessPanel, WrongAnswerIsReportedAfterAPauseWithOneRetry) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    h.Type("PARSI");
    const double typed = h.driver.Now() - kFrame;
    // P, A and R stand in their right places in PARSI, yet all five slots turn wrong: the word is
    // judged as a whole.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(h.StateOf(h.Slot(i)->element()), "mark-wrong") << "slot " << i;
    EXPECT_EQ(h.Count("wrong"), 1u);
    h.driver.Advance(1.0);
    ASSERT_EQ(h.verdicts.size(), 1u);
    EXPECT_FALSE(h.verdicts[0].correct);
    EXPECT_NEAR(h.verdicts[0].time - typed, 0.6, 1e-6);
    EXPECT_EQ(h.verdicts[0].parameters, (std::vector<std::string>{"try_again"}));

    // The round shows the same record again, lifting the block first.
    h.game->SetGameplayEnabled(true);
    h.Show(q);
    EXPECT_EQ(h.SlotTexts(), ".....");
    h.Type("PRAIS");
    h.driver.Advance(1.0);
    ASSERT_EQ(h.verdicts.size(), 2u);
    EXPECT_TRUE(h.verdicts[1].parameters.empty());

    // Another question in between makes the next showing a first one again.
    Question other = GuessQuestion("Lima");
    // Paris spent its retry above, yet earns "try_again" once more because Lima was shown in
    // between. The list keeps growing over the test, so back() reads the newest verdict.
    for (const Question* next : {&other, &q}) {
        h.game->SetGameplayEnabled(true);
        h.Show(*next);
        h.TapNamed("GiveUpButton");
        h.driver.Advance(0.5);
        h.TapNamed("GiveUpConfirmButton");
        h.driver.Advance(1.0);
        EXPECT_EQ(h.verdicts.back().parameters, (std::vector<std::string>{"try_again"}));
    }
}

TEST(ImageGuessPanel, GivingUpIsAWrongAnswerThatKeepsTheSlots) {
    PanelHost h;
    Question q = GuessQuestion("Paris");
    h.Show(q);
    h.Type("PA");
    h.TapNamed("GiveUpButton");
    h.driver.Advance(0.5);
    h.host.ClearRecords();
    h.TapNamed("GiveUpConfirmButton");
    const double confirmed = h.driver.Now() - kFrame;
    EXPECT_EQ(h.driver.SoundNames(), (std::vector<std::string>{"wrong"}));
    EXPECT_EQ(h.StateOf(h.keyboard()->GiveUpPopup), "shrink");
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(h.StateOf(h.Slot(i)->element()), "mark-wrong") << "slot " << i;
    EXPECT_EQ(h.SlotTexts(), "PA...");
    h.driver.Advance(1.0);
    ASSERT_EQ(h.verdicts.size(), 1u);
    EXPECT_NEAR(h.verdicts[0].time - confirmed, 0.6, 1e-6);
    EXPECT_EQ(h.verdicts[0].parameters, (std::vector<std::string>{"try_again"}));

    // Giving up draws on the same single retry as a mistyped word, so a second one on this record
    // is final.
    h.game->SetGameplayEnabled(true);
    h.Show(q);
    h.TapNamed("GiveUpButton");
    h.driver.Advance(0.5);
    h.TapNamed("GiveUpConfirmButton");
    h.driver.Advance(1.0);
    ASSERT_EQ(h.verdicts.size(), 2u);
    EXPECT_TRUE(h.verdicts[1].parameters.empty());
}

// Between the verdict and its report, taking a letter back and typing again, giving up or a
// fill-in would judge the same answer a second time.
TEST(ImageGuessPanel, JudgedAnswerIsReportedOnceWhateverIsTappedBeforeTheReport) {
    struct Attempt {
        const char* name;
        std::function<void(PanelHost&)> play;
    };
    const std::vector<Attempt> attempts{
        {"RetypeAfterWrong",
         [](PanelHost& h) {
             h.Type("PARSI");
             h.Tap(h.Slot(4)->element());
             h.Type("I");
         }},
        {"GiveUpAfterWrong",
         [](PanelHost& h) {
             h.Type("PARSI");
             // The result of the tap is ignored, as a judged question may leave no button to
             // press.
             h.driver.Tap("GiveUpButton");
             h.driver.Advance(0.4);
             h.driver.Tap("GiveUpConfirmButton");
         }},
        {"RetypeAfterCorrect",
         [](PanelHost& h) {
             h.Type("PARIS");
             h.Tap(h.Slot(0)->element());
             h.Type("P");
         }},
        {"FillInCompletes",
         [](PanelHost& h) {
             h.Type("PARI");
             h.TapNamed("HintButton");
             h.driver.Advance(0.5);
             // One slot is free and the hint locks one of five, so this completes PARIS and has it
             // judged without a typed letter.
             h.TapNamed("FillInButton");
             h.driver.Tap("GiveUpButton");
             h.driver.Advance(0.4);
             h.driver.Tap("GiveUpConfirmButton");
         }},
    };
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.name);
        PanelHost h;
        Question q = GuessQuestion("Paris");
        h.Show(q);
        a.play(h);
        // Well past the 0.65 s of the slowest report, so that a second one would have arrived as
        // well.
        h.driver.Advance(2.0);
        EXPECT_FALSE(h.driver.IsVisible("GiveUpConfirmButton")) << "the give-up popup cannot open once judged";
        EXPECT_EQ(h.verdicts.size(), 1u);
        EXPECT_EQ(h.Count("correct") + h.Count("wrong"), 1u);
    }
}

}  // namespace
}  // namespace trivium::testing_panels
