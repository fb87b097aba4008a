/*
 * Staggers the level buttons by waiting after starting each one's animation; both exits share
 * HideAll and differ only in the logo. The lists are taken by value, so a routine keeps its own
 * pointers across its waits even if the controller clears its list.
 */
#include "game/menus/mixed_level_choice_animations_controller.h"

#include "game/menus/play_state.h"

namespace trivium {

engine::Routine MixedLevelChoiceAnimationsController::FromCategoryChoice(std::vector<engine::Element*> levelButtons) {
    PlayAnimationState(HeadingButtonContainer, "hb-show");
    // Every button is hidden before the first wait, so later ones don't stand visible until their
    // turn.
    for (engine::Element* button : levelButtons) PlayAnimationState(button, "level-button-hidden");
    // Three buttons wait 0.1 + 0.1 + 0.1 + 0.5 = 0.8 s; an empty list skips the loop and waits its
    // 0.5 s here.
    co_await engine::Wait(levelButtons.empty() ? 0.5 : 0.1);
    for (size_t k = 0; k < levelButtons.size(); ++k) {
        PlayAnimationState(levelButtons[k], "level-button-show");
        co_await engine::Wait(k + 1 == levelButtons.size() ? 0.5 : 0.1);
    }
}

engine::Routine MixedLevelChoiceAnimationsController::HideAll(std::vector<engine::Element*> levelButtons,
                                                              bool shrinkLogo) {
    if (shrinkLogo) PlayAnimationState(LogoImage, "shrink");
    for (engine::Element* button : levelButtons) {
        PlayAnimationState(button, "level-button-hide");
        co_await engine::Wait(0.05);
    }
    PlayAnimationState(HeadingButtonContainer, "hb-hide");
    co_await engine::Wait(0.5);
}

engine::Routine MixedLevelChoiceAnimationsController::GoToCategoryChoice(std::vector<engine::Element*> levelButtons) {
    co_await HideAll(std::move(levelButtons), false);
}

engine::Routine MixedLevelChoiceAnimationsController::GoToGame(std::vector<engine::Element*> levelButtons) {
    co_await HideAll(std::move(levelButtons), true);
}

}  // namespace trivium
