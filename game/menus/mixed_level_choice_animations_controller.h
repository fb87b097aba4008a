// The entry and exit animations of the level choice: the heading, the logo and the level buttons
// one after another.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/element.h"

namespace trivium {

class MixedLevelChoiceAnimationsController : public engine::Behaviour {
public:
    engine::Element* LogoImage = nullptr;
    engine::Element* HeadingButtonContainer = nullptr;

    // The heading, then the buttons 0.1 s apart; lasts 0.1 x n + 0.5 s.
    engine::Routine FromCategoryChoice(std::vector<engine::Element*> levelButtons);
    // The buttons 0.05 s apart, then the heading; lasts 0.05 x n + 0.5 s.
    engine::Routine GoToCategoryChoice(std::vector<engine::Element*> levelButtons);
    // As GoToCategoryChoice, with the logo shrinking together with the first button.
    engine::Routine GoToGame(std::vector<engine::Element*> levelButtons);

private:
    engine::Routine HideAll(std::vector<engine::Element*> levelButtons, bool shrinkLogo);
};

}  // namespace trivium
