// The frame clock: scaled and unscaled time, the frame's deltas and a millisecond tick count.
// The host advances it once per frame; nothing here reads the wall clock.
#pragma once
#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of scaled time at the current frame (0 on the first frame).
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double deltaTime() const { return deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    int64_t frameCount() const { return frameCount_; }
    double timeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Milliseconds of unscaled time since start; what random generators are seeded with.
    uint32_t TickCountMs() const;

    // Called by the host once per frame, after the frame ran: moves the clocks on by `dt` seconds.
    void Advance(double dt);
    // Sets the delta the coming frame will report (the host's step).
    void SetFrameDelta(double dt);

    // Comparisons of clock values tolerate this much, so a wait of 0.65 s at 1/60 s steps is 39 frames.
    static constexpr double kEpsilon = 1e-6;

private:
    double time_ = 0, unscaledTime_ = 0;
    double deltaTime_ = 1.0 / 60, unscaledDeltaTime_ = 1.0 / 60;
    double timeScale_ = 1;
    int64_t frameCount_ = 0;
};

}  // namespace engine
