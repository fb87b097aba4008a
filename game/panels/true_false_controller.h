// The base of the two-button answer panels (true/false, pick-earliest, arrange-events): the
// verdict sounds and an at-once report (arrange-events reports its own). Layouts are the panels'.
#pragma once
#include "engine/ui/key.h"
#include "game/round/controller.h"

namespace trivium {

class TrueFalseController : public Controller, public engine::IKeyHandler {
public:
    // The sound, then the verdict to the game controller at once (Wrong with no parameters).
    void Correct() override;
    void Wrong() override;
    // Presses the button KeyTarget names for the key, as a tap on it would.
    bool OnKey(const engine::KeyEvent& e) override;

protected:
    // The panels' start step; nothing to do before the first question.
    void Start() override {}
    // The button a key answers with, or nullptr when the key means nothing here.
    virtual engine::Element* KeyTarget(const engine::KeyEvent& e) const { (void)e; return nullptr; }
};

}  // namespace trivium
