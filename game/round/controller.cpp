/*
 * Plays the verdict sounds through the game controller and stays silent while none is set.
 */
#include "game/round/controller.h"

#include "game/round/game_controller.h"

namespace trivium {

void Controller::Correct() {
    if (gameController) gameController->PlayCorrect();
}

void Controller::Wrong() {
    if (gameController) gameController->PlayWrong();
}

}  // namespace trivium
