// The answer result panel of the mixed round: right or wrong, the question's number, the points
// won, the round's score, and the buttons to go on, retry or leave. The round sets it up after
// each verdict and then shows it.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/element.h"
#include "engine/ui/text.h"

namespace trivium {

class GameController;
class GameplayMixedRoundController;

class MixedRoundAnswerResultController : public engine::Behaviour {
public:
    trivium::GameController* GameController = nullptr;
    trivium::GameplayMixedRoundController* GameplayMixedRoundController = nullptr;
    engine::Text* QuestionIndexText = nullptr;
    engine::Text* ResultText = nullptr;
    engine::Text* PointsText = nullptr;  // its element is shown only for a correct answer
    engine::Element* CorrectImage = nullptr;
    engine::Element* WrongImage = nullptr;
    engine::Text* RoundScoreText = nullptr;
    engine::Text* NextButtonText = nullptr;
    engine::Element* RetryButton = nullptr;

    // `points` is what one correct answer earns; the numbers count from 1.
    void Correct(int points, int currentQuestion, int allQuestions);
    void Wrong(int currentQuestion, int allQuestions);
    // A wrong answer after which the panel grants another attempt: the retry button shows.
    void TryAgain(int currentQuestion, int allQuestions);

    void OnClickNext();
    void OnClickRetry();
    void OnClickCancel();

private:
    void SetCommon(int currentQuestion, int allQuestions);
    void SetVerdict(bool correct);
};

}  // namespace trivium
