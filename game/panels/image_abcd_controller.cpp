/*
 * Shows an image question by handing the panel's elements and size limits to ShowImageQuestion,
 * then the answers through ShowAnswers. A verdict runs the base class's handling first and then
 * starts GameControllerAnswer as a routine.
 */
#include "game/panels/image_abcd_controller.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/panels/abcd_question_view.h"

namespace trivium {

void ImageABCDController::ShowQuestion(const Question& question) {
    // Missing wiring only logs a warning; the picture and answer calls below are made all the
    // same.
    if (!QuestionImage || !QuestionText) {
        engine::Log::Warning("ImageABCDController on " + element()->Path() +
                             " has no QuestionImage or QuestionText; wire them in the panel layout");
    }
    ShowImageQuestion({QuestionImage, QuestionText, ImageQuestionPanel, QuestionScrollView, kPictureInset, kQuestionMaxSize,
                       kQuestionMinSize},
                      question);
    ShowAnswers(question);
}

void ImageABCDController::Correct() {
    ABCDController::Correct();
    StartRoutine(GameControllerAnswer(true));
}

void ImageABCDController::Wrong() {
    ABCDController::Wrong();
    StartRoutine(GameControllerAnswer(false));
}

}  // namespace trivium
