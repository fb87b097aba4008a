// The entry and exit animations of the category choice: the heading, then the three category
// buttons one after another.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/element.h"

namespace trivium {

class CategoryChoiceAnimationsController : public engine::Behaviour {
public:
    engine::Element* HeadingButtonContainer = nullptr;
    engine::Element* Category1Container = nullptr;
    engine::Element* Category2Container = nullptr;
    engine::Element* Category3Container = nullptr;

    // Entries (identical): the heading, the buttons at 0.2, 0.3 and 0.4 s; 0.9 s in all.
    engine::Routine FromMainMenu();
    engine::Routine FromMixedLevelChoice();
    // Exits (identical): the heading, the buttons at 0.1, 0.2 and 0.3 s; 1.0 s in all.
    engine::Routine GoToMainMenu();
    engine::Routine GoToMixedLevelChoice();

private:
    engine::Routine Enter();
    engine::Routine Leave();
};

}  // namespace trivium
