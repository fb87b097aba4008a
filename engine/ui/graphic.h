// The base of drawn components (Image, Text): the graphic's own colour, whether it takes pointer
// hits, and a separate transition tint that buttons cross-fade. Drawing multiplies colour, tint and
// the element's animated tint, so a button's highlight never overwrites the game's colour.
#pragma once
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class Time;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The tint that state transitions fade, white when untouched.
    Color transitionTint() const { return tint_; }
    // Fades the transition tint to `target` over `duration` seconds (0: at once). With useAlpha
    // false the tint's alpha is left as it is.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    // The colour to draw with: own colour × transition tint × the element's animated tint.
    Color DrawColor() const;
    // Moves a fade on; false once it has reached its target. Called by the frame loop.
    bool StepMotion(const Time& time) override;

private:
    Color tint_ = Color::White();
    Color fadeFrom_, fadeTo_;
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeRealtime_ = false;
};

}  // namespace engine
