#include "game/round/mixed_round_answer_result_controller.h"

#include <string>

#include "engine/core/color.h"
#include "game/round/game_controller.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "game/round/mixed_round_colors.h"
#include "game/services/sound_manager.h"

namespace trivium {
namespace {

void SetShown(engine::Element* e, bool shown) {
    if (e) e->SetActive(shown);
}

}  // namespace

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
        ResultText->color = *engine::ParseHtmlColor(correct ? kSuccessColor : kFailureColor);
    }
    SetShown(CorrectImage, correct);
    SetShown(WrongImage, !correct);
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
}

void MixedRoundAnswerResultController::Wrong(int currentQuestion, int allQuestions) {
    SetCommon(currentQuestion, allQuestions);
    SetVerdict(false);
    if (PointsText) SetShown(PointsText->element(), false);
    SetShown(RetryButton, false);
}

void MixedRoundAnswerResultController::TryAgain(int currentQuestion, int allQuestions) {
    SetCommon(currentQuestion, allQuestions);
    SetVerdict(false);
    if (PointsText) SetShown(PointsText->element(), false);
    SetShown(RetryButton, true);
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
