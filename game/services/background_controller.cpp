/*
 * Starts the matching slide states on the background and the statue, each through the Animator on
 * its own element.
 */
#include "game/services/background_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/element.h"
#include "engine/core/log.h"

namespace trivium {
namespace {
// An unset element is skipped silently, while one without an Animator logs a warning; either way
// the other picture still gets its state.
void PlayOn(engine::Element* e, const char* state) {
    if (!e) return;
    if (auto* a = e->Get<engine::Animator>())
        a->Play(state);
    else
        engine::Log::Warning("BackgroundController: " + e->Path() + " has no Animator; add one in the layout");
}
}  // namespace

void BackgroundController::MoveLeft() {
    PlayOn(BackgroundImage, "move-left");
    PlayOn(BackgroundStatueImage, "move-left-statue");
}

void BackgroundController::MoveRight() {
    PlayOn(BackgroundImage, "move-right");
    PlayOn(BackgroundStatueImage, "move-right-statue");
}

}  // namespace trivium
