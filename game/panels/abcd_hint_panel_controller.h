// The hint of the multiple-choice panels: the hint button's click buys the removal of one wrong
// answer (ABCDController::UseHint), opens a popup with the balance when it is too low, and hides
// the hint button after the last removal of a question. It does not pick answers itself.
#pragma once
#include <cstdint>

#include "engine/core/behaviour.h"

namespace engine {
class Element;
class Text;
}  // namespace engine

namespace trivium {

class ABCDController;

class ABCDHintPanelController : public engine::Behaviour {
public:
    // What UseHint did.
    enum class HintStatus : int32_t {
        USED = 0,               // one wrong answer removed, 10 credits taken; another is possible
        USED_LAST = 1,          // the same, and it was the last removal of this question
        NOT_ENOUGH_CREDIT = 2,  // the balance is below the cost; nothing changed
        UNKNOWN = 3,            // nothing removed or taken: the limit is reached or no answer fits
    };

    static constexpr int kHintCost = 10;
    static constexpr int kHintsPerQuestion = 2;

    // The multiple-choice panel whose hint this runs.
    trivium::ABCDController* ABCDController = nullptr;
    // Shown ("enlarge") when the balance is too low; closed ("shrink") by its close button.
    engine::Element* ConfirmPopup = nullptr;
    // The popup's balance line.
    engine::Text* CreditsText = nullptr;
    // The panel's hint button (the same element as the panel's HintButton).
    engine::Element* HintButton = nullptr;

    // The hint button's click.
    void OnClickHint();
    // The popup's close button.
    void OnClickClose();
    // The back key: closes the popup when it is open (as its close button) and returns true.
    bool CloseOnBack();
};

}  // namespace trivium
