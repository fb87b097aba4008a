/*
 * Shows a picture with a statement to be judged true or false. The image part comes from
 * ShowImageQuestion, and the button marking, pop-in and key mapping come from helpers that take
 * the two buttons as arguments.
 */
#include "game/panels/image_true_false_controller.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/panels/abcd_question_view.h"
#include "game/panels/text_true_false_controller.h"

namespace trivium {

void ImageTrueFalseController::ShowQuestion(const Question& question) {
    if (!QuestionImage || !QuestionText) {
        engine::Log::Warning("ImageTrueFalseController on " + element()->Path() +
                             " has no QuestionImage or QuestionText; wire them in the panel layout");
    }
    ShowImageQuestion({QuestionImage, QuestionText, ImageQuestionPanel, QuestionScrollView, kPictureInset, kQuestionMaxSize,
                       kQuestionMinSize},
                      question);
    // The buttons are marked for this question before the routine that pops them in is started.
    MarkTrueFalseButtons(TrueButton, FalseButton, question);
    StartRoutine(SetupButtons());
}

// Not a coroutine itself: it returns the helper's routine for the caller to start.
engine::Routine ImageTrueFalseController::SetupButtons() { return PopInTrueFalseButtons(TrueButton, FalseButton); }

engine::Element* ImageTrueFalseController::KeyTarget(const engine::KeyEvent& e) const {
    return TrueFalseKeyTarget(e, TrueButton, FalseButton);
}

}  // namespace trivium
