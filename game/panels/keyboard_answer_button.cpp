/*
 * Keeps one answer slot's letter, its link to the letter button it came from, and its look in
 * step. Filling copies the button's letter and stores the pointer; a tap sends the letter back
 * through that pointer and then empties the slot. Locking by a hint also switches interaction off,
 * which is how the hint code tells a locked slot from a typed one.
 */
#include "game/panels/keyboard_answer_button.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/panels/keyboard_available_button.h"

namespace trivium {

// Returns a reference, so the empty case needs a string that outlives the call; hence the static.
const std::string& KeyboardAnswerButton::text() const {
    static const std::string none;
    return buttonText ? buttonText->text() : none;
}

void KeyboardAnswerButton::SetText(const std::string& value) {
    if (!buttonText) {
        engine::Log::Warning("KeyboardAnswerButton on " + element()->Path() +
                             ": no buttonText; wire the slot's Text in the answer slot template");
        return;
    }
    buttonText->SetText(value);
}

bool KeyboardAnswerButton::interactable() const {
    auto* button = element()->Get<engine::Button>();
    return button && button->interactable();
}

void KeyboardAnswerButton::SetInteractable(bool value) {
    if (auto* button = element()->Get<engine::Button>()) button->SetInteractable(value);
}

void KeyboardAnswerButton::Play(const char* state) {
    if (auto* animator = element()->Get<engine::Animator>()) animator->Play(state);
}

void KeyboardAnswerButton::OnClick() {
    if (!availableButton) return;
    if (auto* source = element()->Get<engine::AudioSource>(); source && ClickSound) source->PlayOneShot(ClickSound);
    // The letter button must be reset first, because detaching clears the pointer used to reach
    // it.
    availableButton->ResetButton(0);
    DetachAvailableButton();
}

void KeyboardAnswerButton::ShowMark(bool right, bool wrong) {
    if (rightMark) rightMark->SetActive(right);
    if (wrongMark) wrongMark->SetActive(wrong);
}

void KeyboardAnswerButton::SetFillable(bool value) {
    fillable = value;
    Play(value ? "reset" : "transparent");
    ShowMark(false, false);
}

void KeyboardAnswerButton::SetFontSize(int size) {
    if (buttonText) buttonText->fontSize = size;
}

void KeyboardAnswerButton::ResetButton() {
    // Only the link is dropped here. A caller that wants the letter back in the letter area, or
    // moved to another slot, must read availableButton before this call.
    availableButton = nullptr;
    SetText("");
    SetInteractable(true);
    Play("reset");
    ShowMark(false, false);
}

void KeyboardAnswerButton::SetAvailableButton(KeyboardAvailableButton* button) {
    availableButton = button;
    SetText(button ? button->letter() : "");
}

void KeyboardAnswerButton::SetCorrectAvailableButton(KeyboardAvailableButton* button) {
    SetAvailableButton(button);
    // The hint that removes letters matches non-interactable slots first and never offers them for
    // removal.
    SetInteractable(false);
    MarkAsCorrect();
}

void KeyboardAnswerButton::DetachAvailableButton() {
    SetText("");
    availableButton = nullptr;
}

void KeyboardAnswerButton::MarkAsCorrect() {
    Play("mark-correct");
    ShowMark(true, false);
}

void KeyboardAnswerButton::MarkAsWrong() {
    Play("mark-wrong");
    ShowMark(false, true);
}

}  // namespace trivium
