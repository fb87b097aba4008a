/*
 * Fills the answer result panel from one of three verdict calls: Correct, Wrong or TryAgain. Each
 * sets the shared number, score and verdict first, then settles the points, the retry button and
 * the explanation. The panel is reused from question to question, so a verdict must set these
 * parts both ways or the previous answer's state would stay visible. The explanation comes from
 * the question the game controller reports as shown, so that must still be the one just answered.
 */
#include "game/round/mixed_round_answer_result_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/color.h"
#include "engine/core/world.h"
#include "game/data/properties.h"
#include "game/round/game_controller.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "game/round/mixed_round_colors.h"
#include "game/services/sound_manager.h"

namespace trivium {
namespace {

void SetShown(engine::Element* e, bool shown) {
    if (e) e->SetActive(shown);
}

// After a wrong answer these panels keep the right answer hidden, so a later try still counts.
bool KeepsAnswerHidden(const Question& q) { return q.answerType == "arrange_events" || q.answerType == "guess"; }

// A world without a text measurer gets the approximate one, so the fitting below still has a
// height to work with.
engine::Vec2 Measure(engine::Text& text, int size, float width) {
    static engine::ApproximateTextMeasurer fallback;
    engine::TextMeasurer* measurer = text.world().textMeasurer();
    if (!measurer) measurer = &fallback;
    return measurer->Measure(text.plainText(), size, text.fontStyle, width, text.lineSpacing);
}

}  // namespace

// The numbers count from 1, so question 8 of 8 fails the "less than" test and the button reads
// "Finish round". The score is read from the round at this moment, so points just won must be
// added before the verdict call.
void MixedRoundAnswerResultController::SetCommon(int currentQuestion, int allQuestions) {
    if (QuestionIndexText)
        QuestionIndexText->SetText("Question " + std::to_string(currentQuestion) + "/" + std::to_string(allQuestions));
    if (NextButtonText) NextButtonText->SetText(currentQuestion < allQuestions ? "Next question" : "Finish round");
    if (RoundScoreText && GameplayMixedRoundController)
        RoundScoreText->SetText(std::to_string(GameplayMixedRoundController->GetCurrentRoundPoints()));
}

void MixedRoundAnswerResultController::SetVerdict(bool correct) {
    if (ResultText) {
        ResultText->SetText(correct ? "Correct!" : "Wrong!");
        // The parse result is dereferenced directly, so both colour constants must stay valid HTML
        // codes.
        ResultText->color = *engine::ParseHtmlColor(correct ? kSuccessColor : kFailureColor);
    }
    SetShown(CorrectImage, correct);
    SetShown(WrongImage, !correct);
}

const Question* MixedRoundAnswerResultController::ShownQuestion() const {
    return GameController ? GameController->shownQuestion() : nullptr;
}

void MixedRoundAnswerResultController::SetExplanation(bool shown) {
    if (!ExplanationText) return;
    // Asking to hide, having no shown question and having no explanation all end in an empty
    // string, so one early return hides the row for all three.
    const Question* q = shown ? ShownQuestion() : nullptr;
    std::string explanation(q ? GetText(q->properties, "explanation").value_or("") : "");
    engine::Element* row = ExplanationText->element();
    if (explanation.empty()) {
        SetShown(row, false);
        return;
    }
    // Set before the fitting, because Measure reads the text from the component itself.
    ExplanationText->SetText(std::string("<color=") + kSuccessColor + ">Did you know?</color> " + explanation);
    // The row keeps the height the layout gave it as long as the text fits by shrinking; past
    // the smallest size it grows by lines instead.
    if (explanationHeight_ <= 0) explanationHeight_ = row->rect.sizeDelta.y;
    const float width = row->rect.sizeDelta.x;
    // Room left above and below keeps descenders clear of the rows around it.
    auto needed = [&](int size) { return Measure(*ExplanationText, size, width).y + size * 0.3f; };
    // Tries 32, 30, 28, 26 and 24, and stops at 24 whether or not the text fits. In a row 100
    // high, text measuring 96 at size 32 needs 96 + 9.6 = 105.6, so size 30 is tried next.
    int size = kExplanationMaxSize;
    while (size > kExplanationMinSize && needed(size) > explanationHeight_) size -= 2;
    ExplanationText->fontSize = size;
    // Compares with the height as laid out, not the current one, so a row stretched by a long
    // explanation shrinks back for a short one.
    row->rect.sizeDelta.y = std::max(explanationHeight_, needed(size));
    SetShown(row, true);
}

void MixedRoundAnswerResultController::Correct(int points, int currentQuestion, int allQuestions) {
    SetCommon(currentQuestion, allQuestions);
    SetVerdict(true);
    if (PointsText) {
        // Built by appending: g++ 12 warns falsely (-Wrestrict) on "+" + std::to_string(...).
        std::string text = "+";
        text += std::to_string(points);
        text += " points";
        PointsText->SetText(std::move(text));
        SetShown(PointsText->element(), true);
    }
    SetShown(RetryButton, false);
    SetExplanation(true);
}

void MixedRoundAnswerResultController::Wrong(int currentQuestion, int allQuestions) {
    SetCommon(currentQuestion, allQuestions);
    SetVerdict(false);
    if (PointsText) SetShown(PointsText->element(), false);
    SetShown(RetryButton, false);
    const Question* q = ShownQuestion();
    // Without a shown question there is no answer type to check, and the row stays hidden.
    SetExplanation(q && !KeepsAnswerHidden(*q));
}

void MixedRoundAnswerResultController::TryAgain(int currentQuestion, int allQuestions) {
    SetCommon(currentQuestion, allQuestions);
    SetVerdict(false);
    if (PointsText) SetShown(PointsText->element(), false);
    SetShown(RetryButton, true);
    // Hidden whatever the answer type, since the same question is about to be tried again.
    SetExplanation(false);
}

void MixedRoundAnswerResultController::OnClickNext() {
    if (GameplayMixedRoundController) GameplayMixedRoundController->SetupNextQuestion();
}

void MixedRoundAnswerResultController::OnClickRetry() {
    SoundManager::Click();
    if (GameplayMixedRoundController) GameplayMixedRoundController->RepeatQuestion();
}

void MixedRoundAnswerResultController::OnClickCancel() {
    SoundManager::Click();
    if (GameController) GameController->GoToMenu();
}

}  // namespace trivium
