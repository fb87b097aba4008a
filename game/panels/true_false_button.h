// One button of a two-button panel (true/false, pick-earliest): knows whether it is the right
// choice for the question shown and hands its tap to the panel as Correct or Wrong.
#pragma once
#include "engine/core/component.h"

namespace trivium {

class TrueFalseController;

class TrueFalseButton : public engine::Component {
public:
    // The panel that judges the tap; wired when the scene is built.
    TrueFalseController* trueFalseController = nullptr;

    void SetCorrect(bool correct) { isCorrect = correct; }
    bool IsCorrect() const { return isCorrect; }
    void SetTextTFController(TrueFalseController* controller) { trueFalseController = controller; }
    // The tap: the panel's Correct when this is the right choice, else its Wrong (both virtual).
    void HandleClick();

private:
    bool isCorrect = false;
};

}  // namespace trivium
