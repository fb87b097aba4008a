/*
 * Keeps a clamped value and shows it by moving the fill's right anchor.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/element.h"

namespace engine {

void Slider::SetValue(float v) {
    // std::clamp needs ordered bounds, and the range may run backwards.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value_ = std::clamp(v, lo, hi);
    UpdateFill();
}

float Slider::normalizedValue() const {
    // A reversed range works as both signs cancel: from 10 to 0, the value 4 gives 0.6.
    float span = maxValue - minValue;
    return span == 0 ? 0 : std::clamp((value_ - minValue) / span, 0.f, 1.f);
}

void Slider::UpdateFill() {
    Element* fill = element()->GetChild(1);
    if (!fill) return;
    fill->rect.anchorMin = {0, 0};
    fill->rect.anchorMax = {normalizedValue(), 1};
    fill->rect.sizeDelta.x = 0;
    fill->rect.anchoredPosition.x = 0;
}

}  // namespace engine
