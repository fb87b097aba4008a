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
struct Question;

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
    // The played question's "explanation" under the verdict; hidden when it has none or when the
    // answer must stay hidden for a later try.
    engine::Text* ExplanationText = nullptr;

    // The explanation's text: the largest size from the first down to the second at which it fits
    // the height it has in the layout; below that it wraps onto more lines and its row grows.
    static constexpr int kExplanationMaxSize = 32;
    static constexpr int kExplanationMinSize = 24;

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
    void SetExplanation(bool shown);
    const Question* ShownQuestion() const;

    float explanationHeight_ = 0;  // the row's height as laid out, before any growth
};

}  // namespace trivium
