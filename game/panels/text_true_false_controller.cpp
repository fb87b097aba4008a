/*
 * Shows a statement with a true and a false button, and holds the button helpers that the image
 * panel shares. ShowQuestion sets the text, then hides and marks the buttons, and last starts the
 * routine that pops them in. The marks must be in place before the buttons appear, because a tap
 * is judged by them.
 */
#include "game/panels/text_true_false_controller.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/panels/abcd_question_view.h"
#include "game/panels/true_false_button.h"

namespace trivium {
namespace {

void Unmark(engine::Element* button) {
    if (!button) return;
    // A button without the component is logged but still hidden, so it pops in like the other.
    if (auto* tf = button->Get<TrueFalseButton>())
        tf->SetCorrect(false);
    else
        engine::Log::Warning(button->Path() + " has no TrueFalseButton; add one in the panel layout");
    PlayState(button, "not-visible");
}

}  // namespace

void MarkTrueFalseButtons(engine::Element* trueButton, engine::Element* falseButton, const Question& question) {
    // A missing "correctAnswer" reads as false, which makes the false button the right one.
    bool statementTrue = GetBool(question.answer.properties, "correctAnswer").value_or(false);
    Unmark(trueButton);
    Unmark(falseButton);
    // Chosen after both marks are cleared, so at most one button is right.
    engine::Element* correct = statementTrue ? trueButton : falseButton;
    if (correct)
        if (auto* tf = correct->Get<TrueFalseButton>()) tf->SetCorrect(true);
}

engine::Routine PopInTrueFalseButtons(engine::Element* trueButton, engine::Element* falseButton) {
    // The waits add up: the second button follows 0.1 s after the first.
    co_await engine::Wait(0.2);
    PlayState(trueButton, "enlarge");
    co_await engine::Wait(0.1);
    PlayState(falseButton, "enlarge");
}

void TextTrueFalseController::ShowQuestion(const Question& question) {
    if (QuestionText)
        SetScrolledText(*QuestionText, std::string(GetText(question.properties, "question").value_or("")), kQuestionMaxSize,
                        kQuestionMinSize);
    else
        engine::Log::Warning("TextTrueFalseController on " + element()->Path() +
                             " has no QuestionText; wire it in the panel layout");
    PlayState(QuestionScrollView, "enlarge-horizontal");
    MarkTrueFalseButtons(TrueButton, FalseButton, question);
    StartRoutine(SetupButtons());
}

engine::Routine TextTrueFalseController::SetupButtons() { return PopInTrueFalseButtons(TrueButton, FalseButton); }

engine::Element* TrueFalseKeyTarget(const engine::KeyEvent& e, engine::Element* trueButton, engine::Element* falseButton) {
    const int digit = engine::KeyDigit(e);
    if (e.key == "t" || digit == 1) return trueButton;
    if (e.key == "f" || digit == 2) return falseButton;
    return nullptr;
}

engine::Element* TextTrueFalseController::KeyTarget(const engine::KeyEvent& e) const {
    return TrueFalseKeyTarget(e, TrueButton, FalseButton);
}

}  // namespace trivium
