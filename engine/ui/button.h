// A button: clicks when the pointer goes down and up on it while it is interactable, and shows its
// state (normal, highlighted, pressed, selected, disabled) through an overridable transition, by
// default a cross-fade of its target graphic's transition tint.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer.h"
#include "engine/ui/graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Bytes(245, 245, 245);
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color selectedColor = Color::White();
    Color disabledColor = Color::Bytes(200, 200, 200, 128);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint, SpriteSwap, Animation };

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterExitHandler {
public:
    ColorBlock colors;
    Transition transition = Transition::ColorTint;
    Graphic* targetGraphic = nullptr;  // defaults to the Graphic on the same element

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Adds a click listener; listeners run in the order added.
    void AddListener(std::function<void()> fn) { onClick_.push_back(std::move(fn)); }
    void RemoveAllListeners() { onClick_.clear(); }
    // Runs the listeners as a click would (if active and interactable).
    void Click();
    SelectionState currentState() const { return state_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Shows a state; the default cross-fades the target graphic's tint to the state's colour.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void SetState(SelectionState state, bool instant = false);

private:
    std::vector<std::function<void()>> onClick_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    SelectionState state_ = SelectionState::Normal;
};

}  // namespace engine
