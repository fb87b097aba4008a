/*
 * Runs one image question from display to report. ShowQuestion fills the picture and text, sets
 * the keyboard up and decides whether a retry is left. A verdict then enters through Correct or
 * Wrong, which block gameplay input and start GameControllerAnswer, and that routine lets the
 * keyboard mark the answer before the game controller hears of it.
 */
#include "game/panels/image_guess_controller.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/data/properties.h"
#include "game/panels/abcd_question_view.h"
#include "game/panels/answer_keyboard_controller.h"
#include "game/round/game_controller.h"

namespace trivium {

void ImageGuessController::ShowQuestion(const Question& question) {
    // The old picture's pixels go before the new one is decoded; the frame scales the new one to fit.
    ShowImageQuestion({QuestionImage, QuestionText, ImageQuestionPanel, QuestionScrollView, kPictureInset, kQuestionMaxSize,
                       kQuestionMinSize},
                      question);
    if (keyboardController)
        keyboardController->Setup(question);
    else
        engine::Log::Warning("ImageGuessController on " + element()->Path() +
                             ": no keyboardController; wire the panel's AnswerKeyboardController in the layout");
    answerTrials = 1;
    // Records are compared by address, not by content. A wrong answer on the first showing reports
    // "try_again"; if the same record comes straight back, the count is 0 and the next wrong
    // report carries no parameter. Showing another question in between restores the retry.
    if (&question == previousQuestion) answerTrials = 0;
    previousQuestion = &question;
}

void ImageGuessController::Correct() {
    GuessController::Correct();
    // Until the report, a tap on a slot or the give-up could judge the same answer again.
    if (gameController) gameController->SetGameplayEnabled(false);
    StartRoutine(GameControllerAnswer(true));
}

void ImageGuessController::Wrong() {
    GuessController::Wrong();
    if (gameController) gameController->SetGameplayEnabled(false);
    StartRoutine(GameControllerAnswer(false));
}

engine::Routine ImageGuessController::GameControllerAnswer(bool correct) {
    if (correct) {
        if (keyboardController) {
            engine::Routine wave = keyboardController->Correct();
            // Waiting for the wave makes the report delay count from its end, not from its start.
            co_await wave;
        }
        co_await engine::Wait(kCorrectReportDelay);
        if (gameController) gameController->Correct();
        co_return;
    }
    if (keyboardController) keyboardController->Wrong();
    co_await engine::Wait(kWrongReportDelay);
    std::vector<std::string> parameters;
    if (answerTrials >= 1) parameters.push_back("try_again");
    if (gameController) gameController->Wrong(parameters);
}

}  // namespace trivium
