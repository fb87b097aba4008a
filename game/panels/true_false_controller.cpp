/*
 * Passes a verdict on after its sound has been started, and sends keys through the input system as
 * presses, so they need no judging code of their own.
 */
#include "game/panels/true_false_controller.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/round/game_controller.h"

namespace trivium {

void TrueFalseController::Correct() {
    Controller::Correct();
    if (gameController) gameController->Correct();
}

void TrueFalseController::Wrong() {
    Controller::Wrong();
    if (gameController) gameController->Wrong({});
}

bool TrueFalseController::OnKey(const engine::KeyEvent& e) {
    engine::Element* target = KeyTarget(e);
    if (!target) return false;
    world().input().Press(target);
    return true;
}

}  // namespace trivium
