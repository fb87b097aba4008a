// One slot of the keyboard's answer area: free, typed (showing a letter button's letter) or locked
// by the fill-in hint. Space slots stand for a space of the answer and never take a letter.
#pragma once
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace trivium {

class KeyboardAvailableButton;

class KeyboardAnswerButton : public engine::Behaviour {
public:
    engine::Text* buttonText = nullptr;
    engine::AudioClipRef ClickSound;
    // The letter button whose letter the slot shows, or nullptr.
    KeyboardAvailableButton* availableButton = nullptr;
    bool fillable = true;
    // The ✓ and ✗ badges shown with the correct and wrong marks; set by the template.
    engine::Element* rightMark = nullptr;
    engine::Element* wrongMark = nullptr;

    // The tap: a filled slot gives its letter back to the letter area; a free one ignores it.
    void OnClick();
    // A letter slot plays "reset", a space slot "transparent".
    void SetFillable(bool value);
    bool IsFillable() const { return fillable; }
    void SetFontSize(int size);
    // Free and interactable again, "reset".
    void ResetButton();
    void SetAvailableButton(KeyboardAvailableButton* button);
    // Locks the slot with `button`'s letter and marks it correct (the fill-in hint).
    void SetCorrectAvailableButton(KeyboardAvailableButton* button);
    KeyboardAvailableButton* GetAvailableButton() const { return availableButton; }
    // Forgets the letter without giving the letter button back; the interactable flag stays.
    void DetachAvailableButton();
    void MarkAsCorrect();
    void MarkAsWrong();

    // The letter shown; "" for a free slot.
    const std::string& text() const;
    bool interactable() const;

private:
    void SetText(const std::string& value);
    void SetInteractable(bool value);
    void Play(const char* state);
    void ShowMark(bool right, bool wrong);
};

}  // namespace trivium
