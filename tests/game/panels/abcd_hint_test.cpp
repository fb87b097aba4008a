// The multiple-choice hint through taps on the hint button: the price, the limit of two removals
// a question, the low-balance popup, the save, and questions with fewer or more than four answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "choice_host.h"
#include "engine/core/random.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/panels/abcd_hint_panel_controller.h"
#include "game/panels/text_abcd_controller.h"
#include "game/panels/text_answer_button.h"

namespace trivium {
// Names in failure messages instead of bytes.
inline void PrintTo(ABCDHintPanelController::HintStatus status, std::ostream* os) {
    static const char* const kNames[] = {"USED", "USED_LAST", "NOT_ENOUGH_CREDIT", "UNKNOWN"};
    int i = static_cast<int>(status);
    *os << (i >= 0 && i < 4 ? kNames[i] : "?");
}
}  // namespace trivium

namespace trivium::choice_test {
namespace {

using engine::Element;
using HintStatus = ABCDHintPanelController::HintStatus;

const char* kHintButton = "Canvas/TextABCD/HintButton";

class ABCDHintTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(h.StartPanels()); }
    void TearDown() override { engine::Random::SetSeedSource(nullptr); }
    TextABCDController* Panel() { return h.world().Find("Canvas/TextABCD")->Get<TextABCDController>(); }
    int& Credits() { return GameDataManager::Instance->credits; }
    void ShowAndSettle(const std::string& uuid) {
        h.round->SetButtonsEnabled(true);
        h.Show(uuid);
        h.driver.Advance(0.6);
        // The hint button pops in last and takes taps a moment after.
        ASSERT_TRUE(h.driver.StepUntilTakesPresses(kHintButton)) << h.driver.lastError();
    }
    // The answers taken away ("shrink"), in answer order.
    std::vector<std::string> Removed() {
        std::vector<std::string> removed;
        for (Element* b : Panel()->answerButtonGameObjects)
            if (ChoiceHost::StateOf(b) == "shrink") removed.push_back(b->Get<TextAnswerButton>()->buttonText->text());
        return removed;
    }
    ChoiceHost h;
};

TEST_F(ABCDHintTest, ABalanceOfExactlyTheCostBuysOneRemovalAndIsSavedAtOnce) {
    Credits() = 10;
    ShowAndSettle("abcd-four");
    ASSERT_TRUE(h.driver.Tap(kHintButton)) << h.driver.lastError();

    std::vector<std::string> removed = Removed();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_NE(removed[0], "Jupiter") << "the correct answer was removed";
    EXPECT_EQ(Panel()->hiddenButtons.size(), 1u);
    EXPECT_EQ(Credits(), 0);
    EXPECT_EQ(h.SavedProgress().credits, 0);
    EXPECT_EQ(h.SoundsOf("menu_click_remove").size(), 1u);
    // Still in view while it shrinks, but no longer an answer the player can give.
    ASSERT_TRUE(h.driver.TapText(removed[0])) << h.driver.lastError();
    EXPECT_TRUE(h.round->reports.empty()) << "the removed answer was taken as the player's";
    EXPECT_TRUE(h.SoundsOf("wrong").empty());
    h.driver.Advance(0.5);
    // By element, not path: the pooled answers share one name.
    EXPECT_FALSE(engine::IsShown(Panel()->hiddenButtons[0])) << "a removed answer is still in view";
    EXPECT_TRUE(h.driver.IsVisible(kHintButton)) << "the hint button went after the first removal";
}

TEST_F(ABCDHintTest, ABalanceBelowTheCostOpensThePopupWithTheBalanceAndTakesNothing) {
    Credits() = 9;
    ShowAndSettle("abcd-four");
    UserData before = h.SavedProgress();
    ASSERT_TRUE(h.driver.Tap(kHintButton));
    h.driver.Advance(0.5);

    EXPECT_TRUE(h.driver.IsVisible("Canvas/TextABCD/ConfirmPopup"));
    EXPECT_EQ(h.driver.TextOf("Canvas/TextABCD/ConfirmPopup/Card/CreditsText"), "Your credit: 9");
    EXPECT_EQ(h.SoundsOf("menu_click").size(), 1u);
    EXPECT_TRUE(Removed().empty());
    EXPECT_TRUE(Panel()->hiddenButtons.empty());
    EXPECT_EQ(Credits(), 9);
    EXPECT_EQ(h.SavedProgress(), before) << "the popup saved the progress";
    EXPECT_TRUE(h.SoundsOf("menu_click_remove").empty());

    // The popup covers the answers until it is closed.
    ASSERT_TRUE(h.driver.TapText("Jupiter"));
    EXPECT_TRUE(h.round->reports.empty());
    EXPECT_TRUE(h.SoundsOf("correct").empty());
    ASSERT_TRUE(h.driver.Tap("Canvas/TextABCD/ConfirmPopup/Card/CloseButton")) << h.driver.lastError();
    EXPECT_EQ(h.SoundsOf("menu_click").size(), 2u);
    h.driver.Advance(0.4);
    EXPECT_FALSE(h.driver.IsVisible("Canvas/TextABCD/ConfirmPopup"));
    ASSERT_TRUE(h.driver.StepUntilTakesPresses(h.driver.FindByText("Jupiter")->Path()));
    ASSERT_TRUE(h.driver.TapText("Jupiter"));
    EXPECT_EQ(h.SoundsOf("correct").size(), 1u);
}

TEST_F(ABCDHintTest, TwoUsesRemoveTwoDistinctWrongAnswersThenTheButtonShrinksAndAThirdTakesNothing) {
    Credits() = 100;
    ShowAndSettle("abcd-four");
    ASSERT_TRUE(h.driver.Tap(kHintButton));
    EXPECT_EQ(Removed().size(), 1u);
    EXPECT_NE(ChoiceHost::StateOf(h.driver.Find(kHintButton)), "shrink") << "the button went after the first use";
    h.driver.Advance(0.4);  // past the removed answer's shrink
    ASSERT_TRUE(h.driver.Tap(kHintButton)) << h.driver.lastError();

    std::vector<std::string> removed = Removed();
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_NE(removed[0], removed[1]);
    EXPECT_EQ(std::count(removed.begin(), removed.end(), "Jupiter"), 0);
    EXPECT_EQ(Credits(), 80);
    EXPECT_EQ(h.SavedProgress().credits, 80);
    EXPECT_EQ(ChoiceHost::StateOf(h.driver.Find(kHintButton)), "shrink");
    h.driver.Advance(0.4);
    EXPECT_FALSE(h.driver.IsVisible(kHintButton));

    // Out of reach of taps now, so the third use is called as the button would.
    h.host.ClearRecords();
    EXPECT_EQ(Panel()->UseHint(), HintStatus::UNKNOWN);
    EXPECT_EQ(Removed().size(), 2u);
    EXPECT_EQ(Credits(), 80);
    EXPECT_TRUE(h.driver.Sounds().empty());
    // The balance is tested before the limit.
    Credits() = 5;
    EXPECT_EQ(Panel()->UseHint(), HintStatus::NOT_ENOUGH_CREDIT);
}

TEST_F(ABCDHintTest, UseHintReportsUsedThenUsedLast) {
    Credits() = 30;
    ShowAndSettle("abcd-four");
    EXPECT_EQ(Panel()->UseHint(), HintStatus::USED);
    EXPECT_EQ(Panel()->UseHint(), HintStatus::USED_LAST);
    EXPECT_EQ(Panel()->UseHint(), HintStatus::UNKNOWN);
    EXPECT_EQ(Credits(), 10);
}

TEST_F(ABCDHintTest, TheNextQuestionStartsWithNothingRemovedAndTheHintButtonBack) {
    Credits() = 100;
    ShowAndSettle("abcd-four");
    ASSERT_TRUE(h.driver.Tap(kHintButton));
    h.driver.Advance(0.4);
    ASSERT_TRUE(h.driver.Tap(kHintButton));
    ASSERT_TRUE(h.driver.TapText("Jupiter"));
    h.driver.Advance(0.6);

    h.round->SetButtonsEnabled(true);
    double t0 = h.Show("abcd-second");
    EXPECT_TRUE(Panel()->hiddenButtons.empty());
    h.driver.Advance(0.6);
    EXPECT_TRUE(Removed().empty());
    for (Element* b : Panel()->answerButtonGameObjects) EXPECT_TRUE(h.driver.IsVisible(b->Path()));
    EXPECT_EQ(Since(t0, h.PlaysOf("TextABCD/HintButton", "enlarge")), (std::vector<double>{0.5}));
    EXPECT_TRUE(h.driver.IsVisible(kHintButton));
    ASSERT_TRUE(h.driver.StepUntilTakesPresses(kHintButton));
    ASSERT_TRUE(h.driver.Tap(kHintButton));
    EXPECT_EQ(Removed().size(), 1u);
    EXPECT_EQ(Credits(), 70);
}

// The hint looks at every answer the question has: with three it removes both wrong ones and
// never reaches past the list; with five, the fifth answer is a candidate like the others.
TEST_F(ABCDHintTest, WorksOnEveryAnswerOfQuestionsWithThreeOrFiveAnswers) {
    Credits() = 100;
    ShowAndSettle("abcd-three");
    EXPECT_EQ(Panel()->UseHint(), HintStatus::USED);
    EXPECT_EQ(Panel()->UseHint(), HintStatus::USED_LAST);
    std::vector<std::string> removed = Removed();
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{"Orange", "Purple"}));
    EXPECT_EQ(Panel()->UseHint(), HintStatus::UNKNOWN);

    std::set<std::string> everRemoved;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::SetSeedSource([seed] { return seed; });
        Credits() = 100;
        ShowAndSettle("abcd-five");
        ASSERT_EQ(Panel()->UseHint(), HintStatus::USED) << "seed " << seed;
        for (const std::string& answer : Removed()) everRemoved.insert(answer);
    }
    EXPECT_EQ(everRemoved, (std::set<std::string>{"Shark", "Trout", "Salmon", "Tuna"}))
        << "some wrong answer of five was never chosen over 40 seeds";
}

}  // namespace
}  // namespace trivium::choice_test
