/*
 * Lays out a text question and then its answers, and after each verdict starts the feedback
 * routine once the base class has done its part.
 */
#include "game/panels/text_abcd_controller.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "game/panels/abcd_question_view.h"

namespace trivium {

void TextABCDController::ShowQuestion(const Question& question) {
    // Without a QuestionText only the question's wording is lost: the box still animates and the
    // answers still appear.
    if (QuestionText)
        SetScrolledText(*QuestionText, std::string(GetText(question.properties, "question").value_or("")), kQuestionMaxSize,
                        kQuestionMinSize);
    else
        engine::Log::Warning("TextABCDController on " + element()->Path() + " has no QuestionText; wire it in the panel layout");
    PlayState(QuestionScrollView, "enlarge-horizontal");
    ShowAnswers(question);
}

void TextABCDController::Correct() {
    ABCDController::Correct();
    StartRoutine(GameControllerAnswer(true));
}

void TextABCDController::Wrong() {
    ABCDController::Wrong();
    StartRoutine(GameControllerAnswer(false));
}

}  // namespace trivium
