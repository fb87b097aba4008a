// Starting a named animation state on a screen element from the menus' animation routines.
#pragma once
#include <string>

namespace engine {
class Element;
}

namespace trivium {

// Plays `state` on the Animator of `element`, or of its first descendant that has one (a pooled
// button animates its visible card). Logs the element's path when there is none.
void PlayAnimationState(engine::Element* element, const std::string& state);

}  // namespace trivium
