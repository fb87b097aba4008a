// The base of the gameplay modes of the game scene: the game controller starts one and forwards
// the answer panels' verdicts to it. It holds the cover that blocks the panels' buttons.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/element.h"

namespace trivium {

class GameplayController : public engine::Behaviour {
public:
    // A full-screen transparent raycast Image; shown, it swallows every touch.
    engine::Element* UntouchableOverlay = nullptr;

    // Begins the mode; called by GameController::StartGame once the mode is chosen.
    virtual void StartGameplay() {}
    // The panel's verdicts, forwarded by the game controller (or called by a panel directly).
    virtual void Correct() {}
    // `parameters` is empty or holds "try_again" when the panel grants another attempt.
    virtual void Wrong(const std::vector<std::string>& parameters) { (void)parameters; }

    // The back key: closes the mode's open popup (the rate prompt) and returns true; false when none
    // is open.
    virtual bool CloseTopPopup() { return false; }

    // Hides UntouchableOverlay when enabled, shows it when not.
    void SetButtonsEnabled(bool enabled);

protected:
    void Start() override {}
};

}  // namespace trivium
