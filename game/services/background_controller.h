// Slides the menu background and the statue in front of it left or right, by animation states.
#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class Element;
}

namespace trivium {

class BackgroundController : public engine::Behaviour {
public:
    engine::Element* BackgroundImage = nullptr;
    engine::Element* BackgroundStatueImage = nullptr;

    // "move-left" on the background and "move-left-statue" on the statue.
    void MoveLeft();
    // "move-right" and "move-right-statue".
    void MoveRight();
};

}  // namespace trivium
