/*
 * Dresses an answer button for a question and turns a tap into a verdict and a coloured mark.
 * Setup resets text, colour and badges, and a tap goes to the panel first and colours the button
 * last. All colouring runs through SetBackgroundColor, so background, badges and text colour stay
 * in step.
 */
#include "game/panels/text_answer_button.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/panels/abcd_controller.h"
#include "game/panels/abcd_question_view.h"

namespace trivium {

engine::Color AnswerColor(const char* html) { return engine::ParseHtmlColor(html).value_or(engine::Color::White()); }

void TextAnswerButton::Setup(const std::string& answer) {
    if (buttonText) {
        buttonText->SetText(answer);
        // The font is fitted to the text's computed frame, so the layout decides how far a long
        // answer shrinks between the two sizes.
        engine::Rect box = engine::ComputeFrame(buttonText->element()).local;
        FitFontSize(*buttonText, {box.w, box.h}, maxFontSize, minFontSize);
    } else {
        engine::Log::Warning("TextAnswerButton on " + element()->Path() +
                             " has no buttonText; wire the answer's Text in the button template");
    }
    SetBackgroundColor(engine::Color::White());
    // A pooled button may come back from a hint's removal.
    if (auto* button = element()->Get<engine::Button>()) button->SetInteractable(true);
}

void TextAnswerButton::SetBackgroundColor(const engine::Color& color) {
    if (!background) {
        engine::Log::Warning("TextAnswerButton on " + element()->Path() +
                             " has no background; wire its Image in the button template");
        return;
    }
    background->color = color;
    // The comparison is exact, so any colour other than the two marks hides both badges; this is
    // how the white of Setup clears an old mark.
    const bool right = color == AnswerColor(kCorrectAnswerColor), wrong = color == AnswerColor(kWrongAnswerColor);
    if (rightMark) rightMark->SetActive(right);
    if (wrongMark) wrongMark->SetActive(wrong);
    // Dark type on the white button, white type on the green and red marks.
    if (buttonText) {
        // White gives 1.0 and gets dark text; the green mark gives about 0.42 and the red one
        // about 0.16, so both get white text.
        float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
        buttonText->color = luminance > 0.6f ? darkTextColor : engine::Color::White();
    }
}

void TextAnswerButton::HandleClick() {
    if (!abcdController) {
        engine::Log::Warning("TextAnswerButton on " + element()->Path() +
                             " was tapped before a panel set it up; take it from the panel's pool");
        return;
    }
    engine::Color mark;
    if (isCorrect) {
        mark = AnswerColor(kCorrectAnswerColor);
        abcdController->Correct();
    } else {
        mark = AnswerColor(kWrongAnswerColor);
        abcdController->Wrong();
    }
    // Colouring comes after the panel's call, so the mark wins over any background the panel sets
    // during it.
    SetBackgroundColor(mark);
}

}  // namespace trivium
