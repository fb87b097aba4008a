/*
 * Puts two events on two buttons, marks the one that came first as the right choice and pops both
 * in after a short wait. ShowQuestion does the setup in one go and leaves the pop-in to the
 * SetupButtons routine. Keys are only mapped to a button here; the press and the verdict belong to
 * the base class and TrueFalseButton.
 */
#include "game/panels/pick_earliest_controller.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/panels/abcd_question_view.h"
#include "game/panels/true_false_button.h"

namespace trivium {
namespace {

void SetEvent(engine::Text* text, std::string_view event, int maxSize, int minSize) {
    if (!text) return;
    // The text goes in before the fitting, which works on the text element and its own frame.
    text->SetText(std::string(event));
    engine::Rect box = engine::ComputeFrame(text->element()).local;
    FitFontSize(*text, {box.w, box.h}, maxSize, minSize);
}

TrueFalseButton* ButtonOf(engine::Element* button) {
    if (!button) return nullptr;
    auto* tf = button->Get<TrueFalseButton>();
    if (!tf) engine::Log::Warning(button->Path() + " has no TrueFalseButton; add one in the panel layout");
    return tf;
}

}  // namespace

void PickEarliestController::ShowQuestion(const Question& question) {
    if (!Button1Text || !Button2Text)
        engine::Log::Warning("PickEarliestController on " + element()->Path() +
                             " has no Button1Text or Button2Text; wire them in the panel layout");
    const Properties& answer = question.answer.properties;
    SetEvent(Button1Text, GetText(answer, "event1").value_or(""), kEventMaxSize, kEventMinSize);
    SetEvent(Button2Text, GetText(answer, "event2").value_or(""), kEventMaxSize, kEventMinSize);
    PlayState(QuestionCircle, "enlarge");
    // A missing value counts as 0, which makes the first event the right one.
    int correctAnswer = GetInt(answer, "correctAnswer").value_or(0);
    TrueFalseButton* first = ButtonOf(Button1);
    TrueFalseButton* second = ButtonOf(Button2);
    // The buttons are reused from question to question, so both marks are cleared before one is
    // set; otherwise a mark from the last question could leave two right choices.
    if (first) first->SetCorrect(false);
    PlayState(Button1, "not-visible");
    if (second) second->SetCorrect(false);
    PlayState(Button2, "not-visible");
    // 0 names the first event; every other value the second.
    TrueFalseButton* correct = correctAnswer == 0 ? first : second;
    if (correct) correct->SetCorrect(true);
    StartRoutine(SetupButtons());
}

engine::Routine PickEarliestController::SetupButtons() {
    co_await engine::Wait(0.2);
    PlayState(Button1, "enlarge-horizontal");
    PlayState(Button2, "enlarge-horizontal");
}

engine::Element* PickEarliestController::KeyTarget(const engine::KeyEvent& e) const {
    const int digit = engine::KeyDigit(e);
    if (digit == 1 || e.key == "left") return Button1;
    if (digit == 2 || e.key == "right") return Button2;
    return nullptr;
}

}  // namespace trivium
