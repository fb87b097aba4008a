// The show and hide animations of the main menu's buttons.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/element.h"

namespace trivium {

class MainMenuAnimationsController : public engine::Behaviour {
public:
    engine::Element* PlayContainer = nullptr;      // the start button's container, with an Animator
    engine::Element* RateMoreContainer = nullptr;  // the rate and more-quizzes buttons' container

    // "play-show" and "rate-more-show", then 0.5 s.
    engine::Routine ShowButtons();
    // "play-hide" and "rate-more-hide", then 0.8 s.
    engine::Routine HideButtons();
};

}  // namespace trivium
