/*
 * Turns a button's state change into one colour and fades a whole group of graphics to it.
 * DoStateTransition picks the colour and passes it to ColorTween, which walks the list that
 * Graphics gathers once.
 */
#include "game/services/multi_image_button.h"

#include "engine/core/element.h"
#include "engine/core/log.h"

namespace trivium {

const std::vector<engine::Graphic*>& MultiImageButton::Graphics() {
    // Without a target graphic the list stays empty and gathered_ stays false, so a later call
    // tries again. Once gathered, graphics added or activated afterwards are not faded.
    if (!gathered_ && targetGraphic) {
        engine::Element* owner = targetGraphic->element();
        // A target at the top of the tree has no parent, so its own element serves as the root.
        engine::Element* root = owner->parent() ? owner->parent() : owner;
        m_graphics = root->GetAllInChildren<engine::Graphic>(false);
        gathered_ = true;
    }
    return m_graphics;
}

void MultiImageButton::DoStateTransition(engine::SelectionState state, bool instant) {
    using engine::SelectionState;
    engine::Color color = engine::Color::Black();
    switch (state) {
        case SelectionState::Normal: color = colors.normalColor; break;
        case SelectionState::Highlighted: color = colors.highlightedColor; break;
        case SelectionState::Pressed: color = colors.pressedColor; break;
        case SelectionState::Selected: color = colors.normalColor; break;  // selected looks like normal
        case SelectionState::Disabled: color = colors.disabledColor; break;
    }
    // Checked before the transition kind, so an inactive button neither fades nor logs the error.
    if (!element()->activeInHierarchy()) return;
    if (transition != engine::Transition::ColorTint) {
        // Only tinting can treat several graphics as one; other kinds are a layout mistake.
        engine::Log::Error("MultiImageButton on " + element()->Path() +
                           ": only the colour-tint transition is supported; set transition to ColorTint");
        return;
    }
    ColorTween(color * colors.colorMultiplier, instant);
}

void MultiImageButton::ColorTween(engine::Color targetColor, bool instant) {
    if (!targetGraphic) return;
    for (engine::Graphic* g : Graphics()) g->CrossFadeColor(targetColor, instant ? 0.f : colors.fadeDuration, true, true);
}

}  // namespace trivium
