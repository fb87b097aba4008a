/*
 * Starts both containers' animations together and then waits, so a routine that awaits HideButtons
 * changes screens only after the buttons have had 0.8 s to leave.
 */
#include "game/menus/main_menu_animations_controller.h"

#include "game/menus/play_state.h"

namespace trivium {

engine::Routine MainMenuAnimationsController::ShowButtons() {
    PlayAnimationState(PlayContainer, "play-show");
    PlayAnimationState(RateMoreContainer, "rate-more-show");
    co_await engine::Wait(0.5);
}

engine::Routine MainMenuAnimationsController::HideButtons() {
    PlayAnimationState(PlayContainer, "play-hide");
    PlayAnimationState(RateMoreContainer, "rate-more-hide");
    co_await engine::Wait(0.8);
}

}  // namespace trivium
