#include "game/panels/image_abcd_controller.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/panels/abcd_question_view.h"

namespace trivium {

void ImageABCDController::ShowQuestion(const Question& question) {
    if (!QuestionImage || !QuestionText) {
        engine::Log::Warning("ImageABCDController on " + element()->Path() +
                             " has no QuestionImage or QuestionText; wire them in the panel layout");
    }
    if (QuestionImage)
        ShowFramedPicture(*QuestionImage, ImageQuestionPanel, kPictureInset,
                          GetText(question.properties, "image").value_or(""));
    if (QuestionText)
        SetScrolledText(*QuestionText, GetText(question.properties, "question").value_or(""), kQuestionMaxSize,
                        kQuestionMinSize);
    PlayState(ImageQuestionPanel, "enlarge-vertical");
    PlayState(QuestionScrollView, "enlarge-horizontal");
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
