// One letter button of the keyboard's letter area: shows one letter, pops in after a delay, and
// when tapped hides itself and hands its letter to the keyboard.
#pragma once
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace trivium {

class AnswerKeyboardController;

class KeyboardAvailableButton : public engine::Behaviour {
public:
    engine::Text* buttonText = nullptr;
    engine::AudioClipRef ClickSound;
    AnswerKeyboardController* answerKeyboard = nullptr;

    // Shows `letter` (one code point, UTF-8).
    void Setup(const std::string& letter);
    void SetAnswerKeyboard(AnswerKeyboardController* keyboard) { answerKeyboard = keyboard; }
    // The tap: click sound, hide, then the letter goes to the keyboard's first free slot.
    void OnClick();
    // Takes the button out of play: not interactable, "shrink", and its pending pop-in cancelled.
    void HideButton();
    // Back into play: "not-visible" now, interactable at once, "enlarge" after `delay` seconds.
    void ResetButton(float delay);
    // The pop-in started by ResetButton; stopped by HideButton and by the next ResetButton.
    engine::Routine ResetWithDelay(float delay);

    // The letter shown, "" when there is no text element.
    const std::string& letter() const;
    bool interactable() const;

private:
    void SetInteractable(bool value);
    void Play(const char* state);

    engine::RoutineId pendingReset_ = 0;
};

}  // namespace trivium
