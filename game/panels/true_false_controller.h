// The base of the two-button answer panels (true/false, pick-earliest, arrange-events): the
// verdict sounds and an at-once report (arrange-events reports its own). Layouts are the panels'.
#pragma once
#include "game/round/controller.h"

namespace trivium {

class TrueFalseController : public Controller {
public:
    // The sound, then the verdict to the game controller at once (Wrong with no parameters).
    void Correct() override;
    void Wrong() override;

protected:
    // The panels' start step; nothing to do before the first question.
    void Start() override {}
};

}  // namespace trivium
