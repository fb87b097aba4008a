// The base of the two-button answer panels (true/false, pick-earliest, arrange-events): the
// verdict sounds of Controller and an overridable start step. The buttons and layout are the panels'.
#pragma once
#include "game/round/controller.h"

namespace trivium {

class TrueFalseController : public Controller {
public:
    void Correct() override { Controller::Correct(); }
    void Wrong() override { Controller::Wrong(); }

protected:
    // The panels' start step; nothing to do before the first question.
    void Start() override {}
};

}  // namespace trivium
