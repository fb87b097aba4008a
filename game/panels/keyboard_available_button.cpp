/*
 * Moves a letter button between in play and hidden. A tap hides it and passes it to the keyboard,
 * and a reset brings it back with a delayed pop-in. The interactable flag is what the hint code
 * reads to decide whether a letter is still available, so it changes together with the animation
 * state, and pendingReset_ tracks the one pop-in that may be waiting.
 */
#include "game/panels/keyboard_available_button.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/panels/answer_keyboard_controller.h"

namespace trivium {

void KeyboardAvailableButton::Setup(const std::string& letter) {
    if (!buttonText) {
        engine::Log::Warning("KeyboardAvailableButton on " + element()->Path() +
                             ": no buttonText; wire the letter's Text in the letter button template");
        return;
    }
    buttonText->SetText(letter);
}

const std::string& KeyboardAvailableButton::letter() const {
    static const std::string none;
    return buttonText ? buttonText->text() : none;
}

bool KeyboardAvailableButton::interactable() const {
    auto* button = element()->Get<engine::Button>();
    return button && button->interactable();
}

void KeyboardAvailableButton::SetInteractable(bool value) {
    if (auto* button = element()->Get<engine::Button>()) button->SetInteractable(value);
}

void KeyboardAvailableButton::Play(const char* state) {
    if (auto* animator = element()->Get<engine::Animator>()) animator->Play(state);
}

void KeyboardAvailableButton::OnClick() {
    if (auto* source = element()->Get<engine::AudioSource>(); source && ClickSound) source->PlayOneShot(ClickSound);
    // Hidden before the hand-over, so the letter already counts as used when the keyboard places
    // it.
    HideButton();
    if (!answerKeyboard) {
        engine::Log::Warning("KeyboardAvailableButton on " + element()->Path() +
                             ": no answerKeyboard; SetupAvailableButtons sets it for every letter it places");
        return;
    }
    answerKeyboard->FillNextAnswerButton(this);
}

void KeyboardAvailableButton::HideButton() {
    // A pop-in still pending would show the button again later, visible but dead.
    if (pendingReset_ != 0) StopRoutine(pendingReset_);
    pendingReset_ = 0;
    SetInteractable(false);
    Play("shrink");
}

void KeyboardAvailableButton::ResetButton(float delay) {
    // Two resets in a row would otherwise leave two pop-ins waiting, with only the later one's id
    // stored and able to be cancelled.
    if (pendingReset_ != 0) StopRoutine(pendingReset_);
    Play("not-visible");
    pendingReset_ = StartRoutine(ResetWithDelay(delay));
}

engine::Routine KeyboardAvailableButton::ResetWithDelay(float delay) {
    // Enabled before the wait, so a letter still invisible already counts as available to the
    // hints; if one takes it, HideButton cancels the pop-in.
    SetInteractable(true);
    co_await engine::Wait(delay);
    // The wait is over, so a later hide or reset has nothing to stop.
    pendingReset_ = 0;
    Play("enlarge");
}

}  // namespace trivium
