// A button made of several images and texts that lights up and dims as a whole: its state
// transition cross-fades the tint of every graphic under its target graphic's parent.
#pragma once
#include <vector>

#include "engine/ui/button.h"

namespace trivium {

class MultiImageButton : public engine::Button {
public:
    // Every graphic under the parent of the target graphic (the parent included, active ones only),
    // gathered on first use and kept from then on.
    const std::vector<engine::Graphic*>& Graphics();
    // Fades every graphic of the button to `targetColor` (at once when `instant`), ignoring the
    // time scale. Does nothing without a target graphic.
    void ColorTween(engine::Color targetColor, bool instant);

protected:
    void DoStateTransition(engine::SelectionState state, bool instant) override;

private:
    std::vector<engine::Graphic*> m_graphics;
    bool gathered_ = false;
};

}  // namespace trivium
