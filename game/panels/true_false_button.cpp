/*
 * Turns a tap into the panel's right or wrong verdict by the flag last set for the question;
 * without a panel the tap is logged and dropped.
 */
#include "game/panels/true_false_button.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "game/panels/true_false_controller.h"

namespace trivium {

void TrueFalseButton::HandleClick() {
    if (!trueFalseController) {
        engine::Log::Warning("TrueFalseButton on " + element()->Path() +
                             " has no trueFalseController; wire its panel in the panel layout");
        return;
    }
    if (isCorrect)
        trueFalseController->Correct();
    else
        trueFalseController->Wrong();
}

}  // namespace trivium
