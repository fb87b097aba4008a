/*
 * Blocks touches by showing a cover and frees them by hiding it, so the cover's active state is
 * the opposite of the argument; without a cover nothing changes.
 */
#include "game/round/gameplay_controller.h"

#include "engine/core/log.h"

namespace trivium {

void GameplayController::SetButtonsEnabled(bool enabled) {
    if (!UntouchableOverlay) {
        engine::Log::Warning("GameplayController on " + element()->Path() +
                             ": no UntouchableOverlay; wire the round's full-screen cover in the game scene");
        return;
    }
    UntouchableOverlay->SetActive(!enabled);
}

}  // namespace trivium
