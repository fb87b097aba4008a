/*
 * The menus' animation routines call this between their waits. A missing element or Animator costs
 * only a warning and the animation itself, so the routine goes on and the screen change after it
 * still happens.
 */
#include "game/menus/play_state.h"

#include "engine/anim/animator.h"
#include "engine/core/element.h"
#include "engine/core/log.h"

namespace trivium {

void PlayAnimationState(engine::Element* element, const std::string& state) {
    if (!element) {
        engine::Log::Warning("animation \"" + state + "\" played on no element; wire the field in the scene builder");
        return;
    }
    engine::Animator* animator = element->Get<engine::Animator>();
    if (!animator) animator = element->GetInChildren<engine::Animator>(true);
    if (!animator) {
        engine::Log::Warning(element->Path() + " has no Animator for \"" + state + "\"; add one in its layout");
        return;
    }
    animator->Play(state);
}

}  // namespace trivium
