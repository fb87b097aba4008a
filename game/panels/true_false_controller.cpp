#include "game/panels/true_false_controller.h"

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

}  // namespace trivium
