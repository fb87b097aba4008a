// A whole round of a level holding only the choice kinds (text and image multiple-choice, text and
// image true/false, pick-earliest), played from the main menu through taps to the score panel:
// each verdict shows the answer result, a second tap after a verdict meets that cover, and the
// saved progress holds the round's points once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "choice_host.h"
#include "engine/core/random.h"
#include "game/round/gameplay_mixed_round_controller.h"

namespace trivium::choice_test {
namespace {

constexpr int kPointsPerAnswer = 5;  // "mixedPointsForAnswer" of the level "choice-round"

class ChoiceRoundFlow : public ::testing::Test {
protected:
    GameplayMixedRoundController* Round() {
        engine::Element* e = h.world().Find("Canvas/GameplayMixedRoundController");
        return e ? e->Get<GameplayMixedRoundController>() : nullptr;
    }
    // Taps the right answer of the question on screen, as a player who knows it; for the panels
    // that report at once, taps the same button a second time straight after.
    void AnswerRight(const Question& q) {
        const Properties& answer = q.answer.properties;
        if (q.answerType == "text_abcd") {
            TextList answers = GetTextList(answer, "answers");
            ASSERT_FALSE(answers.empty());
            int correct = GetInt(answer, "correctAnswer").value();
            h.RunUntil(h.now() + 0.5);  // the answers pop in
            double tap = h.now();
            ASSERT_TRUE(h.driver.TapText(std::string(answers[static_cast<size_t>(correct)]))) << h.driver.lastError();
            h.RunUntil(tap + 0.5);
            EXPECT_FALSE(h.driver.IsVisible("AnswerResult")) << q.uuid << ": the result came before the feedback";
            h.host.Step();
            return;
        }
        std::string panel = q.answerType == "pick_earliest" ? "Canvas/PickEarliest"
                            : q.type == "text"             ? "Canvas/TextTrueFalse"
                                                           : "Canvas/ImageTrueFalse";
        std::string button;
        if (q.answerType == "pick_earliest")
            button = GetInt(answer, "correctAnswer").value() == 0 ? "/Button1" : "/Button2";
        else
            button = GetBool(answer, "correctAnswer").value() ? "/TrueButton" : "/FalseButton";
        h.driver.Advance(0.4);  // both buttons in
        ASSERT_TRUE(h.driver.Tap(panel + button)) << h.driver.lastError();
        EXPECT_TRUE(h.driver.IsVisible("AnswerResult")) << q.uuid << ": no result after the tap";
        // The same spot again: the result panel covers the button now.
        auto where = h.driver.CenterOf(panel + button);
        ASSERT_TRUE(where);
        h.driver.TapAt(*where);
    }
    ChoiceHost h;
};

TEST_F(ChoiceRoundFlow, ARoundOfChoiceQuestionsIsPlayedToTheScorePanelAndSavedOnce) {
    ASSERT_TRUE(h.driver.Start("MenuScene")) << h.driver.lastError();
    ASSERT_TRUE(h.host.platform().fatalErrors().empty()) << h.host.platform().fatalErrors().front();
    h.driver.Advance(1.5);
    ASSERT_TRUE(h.driver.Tap("StartButton")) << h.driver.lastError();
    h.driver.Advance(2.5);
    ASSERT_TRUE(h.driver.TapText("Choices")) << h.driver.lastError() << "\n" << h.driver.Dump();
    h.driver.Advance(2);
    ASSERT_NE(Round(), nullptr) << "the game scene did not load";
    ASSERT_EQ(Round()->questionsLeft().size(), 5u);

    std::set<std::string> kinds;
    for (int asked = 0; asked < 5; ++asked) {
        ASSERT_FALSE(Round()->questionsLeft().empty());
        const Question& q = *Round()->questionsLeft().front();
        SCOPED_TRACE(q.uuid);
        kinds.insert(q.type.str() + "/" + q.answerType.str());
        size_t correctSounds = h.SoundsOf("correct").size();
        ASSERT_NO_FATAL_FAILURE(AnswerRight(q));
        EXPECT_TRUE(h.driver.IsVisible("AnswerResult"));
        EXPECT_EQ(h.SoundsOf("correct").size(), correctSounds + 1) << "one tap, one verdict";
        EXPECT_EQ(Round()->GetCurrentRoundPoints(), (asked + 1) * kPointsPerAnswer);
        h.driver.Advance(0.5);
        // Past a few points the round offers a full-screen advertisement: close it as a player would.
        if (h.driver.IsVisible("AdCloseButton")) {
            ASSERT_TRUE(h.driver.Tap("AdCloseButton")) << h.driver.lastError();
            h.driver.Advance(0.5);
        }
        ASSERT_TRUE(h.driver.Tap("AnswerResult/AnswerResultCard/NextButton")) << h.driver.lastError();
        h.driver.Advance(1);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"image/text_abcd", "image/tf", "text/pick_earliest", "text/text_abcd",
                                             "text/tf"}));
    EXPECT_TRUE(h.driver.IsVisible("ScorePanel"));
    UserData saved = h.SavedProgress();
    ASSERT_TRUE(saved.categoryPoints.contains("general")) << "no points saved for \"general\"";
    EXPECT_EQ(saved.categoryPoints.at("general"), 5 * kPointsPerAnswer);
    ASSERT_TRUE(saved.categoryQuestionsAsked.contains("choice-round"));
    const std::vector<std::string>& asked = saved.categoryQuestionsAsked.at("choice-round");
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()),
              (std::set<std::string>{"abcd-four", "tf-true", "pick-first", "image-abcd-landscape", "image-tf-true"}));
}

}  // namespace
}  // namespace trivium::choice_test
