/*
 * Plays the timed animation sequences of the category choice. The four public routines only await
 * Enter or Leave, so a caller that awaits one of them continues after the whole sequence.
 */
#include "game/menus/category_choice_animations_controller.h"

#include "game/menus/play_state.h"

namespace trivium {

engine::Routine CategoryChoiceAnimationsController::Enter() {
    // Hides the buttons at once, so that they do not show during the waits before their own turn.
    PlayAnimationState(Category1Container, "category-not-visible");
    PlayAnimationState(Category2Container, "category-not-visible");
    PlayAnimationState(Category3Container, "category-not-visible");
    PlayAnimationState(HeadingButtonContainer, "hb-show");
    co_await engine::Wait(0.2);
    PlayAnimationState(Category1Container, "category-show");
    co_await engine::Wait(0.1);
    PlayAnimationState(Category2Container, "category-show");
    co_await engine::Wait(0.1);
    PlayAnimationState(Category3Container, "category-show");
    co_await engine::Wait(0.5);
}

engine::Routine CategoryChoiceAnimationsController::Leave() {
    PlayAnimationState(HeadingButtonContainer, "hb-hide");
    co_await engine::Wait(0.1);
    PlayAnimationState(Category1Container, "category-hide");
    co_await engine::Wait(0.1);
    PlayAnimationState(Category2Container, "category-hide");
    co_await engine::Wait(0.1);
    PlayAnimationState(Category3Container, "category-hide");
    // Gives the last button time to finish: the controller switches the screen off as soon as this
    // routine ends, and a shorter wait would cut the animation.
    co_await engine::Wait(0.7);
}

engine::Routine CategoryChoiceAnimationsController::FromMainMenu() { co_await Enter(); }
engine::Routine CategoryChoiceAnimationsController::FromMixedLevelChoice() { co_await Enter(); }
engine::Routine CategoryChoiceAnimationsController::GoToMainMenu() { co_await Leave(); }
engine::Routine CategoryChoiceAnimationsController::GoToMixedLevelChoice() { co_await Leave(); }

}  // namespace trivium
