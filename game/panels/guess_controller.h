// The answer-panel side of a letter keyboard: a Controller that its keyboard reports the judged
// answer to. Here the verdicts only play their sounds; the image-guess panel adds the reports.
#pragma once
#include "game/round/controller.h"

namespace trivium {

class AnswerKeyboardController;

class GuessController : public Controller {
public:
    // Set in the layout, never changed by code.
    AnswerKeyboardController* keyboardController = nullptr;

    void Correct() override;
    void Wrong() override;
    // The keyboard's hint or give-up popup, when one is open.
    bool CloseTopPopup() override;

protected:
    // The first activation: registers this panel as the keyboard's guessController.
    void Awake() override;
};

}  // namespace trivium
