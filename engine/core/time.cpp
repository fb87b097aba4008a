/*
 * Moves the scaled and unscaled clocks on together.
 */
#include "engine/core/time.h"

#include <cmath>

namespace engine {

// Rounded, not truncated: 0.0166667 s gives 17. The cast to 32 bits wraps after about 49.7 days.
uint32_t Time::TickCountMs() const { return static_cast<uint32_t>(std::llround(unscaledTime_ * 1000.0)); }

void Time::SetFrameDelta(double dt) {
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
}

void Time::Advance(double dt) {
    SetFrameDelta(dt);
    unscaledTime_ += dt;
    time_ += dt * timeScale_;
    ++frameCount_;
}

}  // namespace engine
