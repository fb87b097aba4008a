// A slider showing a value between min and max: its second child is the fill, whose right anchor
// follows the value. Display only; dragging it is not needed by the game.
#pragma once
#include "engine/core/component.h"

namespace engine {

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value() const { return value_; }
    // Clamps to [min, max] and moves the fill.
    void SetValue(float v);
    // The value as 0..1 of the range (0 when the range is empty).
    float normalizedValue() const;

protected:
    void Awake() override { UpdateFill(); }

private:
    void UpdateFill();
    float value_ = 0;
};

}  // namespace engine
