/*
 * Ties a guess panel and its letter keyboard together in both directions: Awake gives the keyboard
 * a pointer back to this panel, through which a confirmed give-up reaches Wrong, while
 * CloseTopPopup passes the request on to the keyboard.
 */
#include "game/panels/guess_controller.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "game/panels/answer_keyboard_controller.h"

namespace trivium {

void GuessController::Correct() { Controller::Correct(); }

void GuessController::Wrong() { Controller::Wrong(); }

bool GuessController::CloseTopPopup() { return keyboardController && keyboardController->CloseOpenPopup(); }

void GuessController::Awake() {
    if (!keyboardController) {
        engine::Log::Warning("GuessController on " + element()->Path() +
                             ": no keyboardController; wire the panel's AnswerKeyboardController in the layout");
        return;
    }
    keyboardController->guessController = this;
}

}  // namespace trivium
