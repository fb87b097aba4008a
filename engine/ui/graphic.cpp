/*
 * Runs a linear tint fade: CrossFadeColor records both ends and the start time, then StepMotion
 * recomputes the tint from the clock, with a positive fadeDuration_ marking a fade in progress.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/element.h"
#include "engine/core/world.h"

namespace engine {

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = tint_.a;
    if (duration <= 0 || !element()) {
        tint_ = target;
        fadeDuration_ = 0;
        return;
    }
    // Starting from the current tint lets a new fade interrupt a running one without a jump.
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeDuration_ = duration;
    fadeRealtime_ = ignoreTimeScale;
    const Time& t = world().time();
    fadeStart_ = ignoreTimeScale ? t.unscaledTime() : t.time();
    world().AddFading(this);
}

bool Graphic::StepMotion(const Time& time) {
    if (fadeDuration_ <= 0) return false;
    double now = fadeRealtime_ ? time.unscaledTime() : time.time();
    // A 0.1 s fade begun at 2.0 is at 0.5 by 2.05.
    float u = std::clamp(static_cast<float>((now - fadeStart_) / fadeDuration_), 0.f, 1.f);
    tint_ = Lerp(fadeFrom_, fadeTo_, u);
    if (u >= 1) {
        fadeDuration_ = 0;
        return false;
    }
    return true;
}

Color Graphic::DrawColor() const { return color * tint_ * element()->animTint; }

}  // namespace engine
