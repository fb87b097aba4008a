/*
 * Turns pointer events into a selection state and listener calls. The handlers keep two flags,
 * pressed_ and hovered_, and choose the state from them and interactable_. SetState records it
 * and, on an active element, passes it to DoStateTransition, which fades the target graphic's
 * tint. Clicks arrive as an event of their own and do not consult pressed_.
 */
#include "engine/ui/button.h"

#include "engine/core/element.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = element()->Get<Graphic>();
}

void Button::OnEnable() {
    pressed_ = hovered_ = false;
    SetState(interactable_ ? SelectionState::Normal : SelectionState::Disabled, true);
}

void Button::OnDisable() { pressed_ = hovered_ = false; }

void Button::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Dropping the press makes the later pointer-up return early, so it cannot change the Disabled
    // state.
    if (!value) pressed_ = false;
    SetState(value ? (hovered_ ? SelectionState::Highlighted : SelectionState::Normal) : SelectionState::Disabled);
}

void Button::Click() {
    if (!isActiveAndEnabled() || !interactable_) return;
    // A listener may clear or replace the listeners; run the ones present at the click.
    auto listeners = onClick_;
    for (auto& fn : listeners) fn();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable_) return;
    pressed_ = true;
    SetState(SelectionState::Pressed);
}

void Button::OnPointerUp(const PointerEvent&) {
    if (!pressed_) return;
    pressed_ = false;
    if (interactable_) SetState(hovered_ ? SelectionState::Highlighted : SelectionState::Normal);
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
    if (interactable_ && !pressed_) SetState(SelectionState::Highlighted);
}

// Leaving while pressed keeps the Pressed look; the pointer-up then finds hovered_ false and
// settles on Normal.
void Button::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
    if (interactable_ && !pressed_) SetState(SelectionState::Normal);
}

// state_ changes even while the element is inactive; only the visible transition is skipped.
void Button::SetState(SelectionState state, bool instant) {
    state_ = state;
    if (element()->activeInHierarchy()) DoStateTransition(state, instant);
}

void Button::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The fade covers alpha too and runs on unscaled time, so slowing game time does not slow it.
    // By default it lasts 0.1 seconds.
    targetGraphic->CrossFadeColor(c * colors.colorMultiplier, instant ? 0 : colors.fadeDuration, true, true);
}

}  // namespace engine
