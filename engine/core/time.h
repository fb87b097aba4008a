// The frame clock: scaled and unscaled time, the frame's deltas and a millisecond tick count,
// and the real clock that input is timed on. The host advances the frame clock once per frame and
// may give a real clock; nothing here reads the wall clock itself.
#pragma once
#include <cstdint>
#include <functional>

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

    // Seconds on the clock taps and keys are timed on, which runs on while the host's loop rests
    // (a frame clock stands still then). Without a real clock given, the unscaled frame clock:
    // a host that steps every frame (the headless one) has no rest to count.
    double realTime() const { return realClock_ ? realClock_() : unscaledTime_; }
    // The host's real clock, in seconds; events it queues carry times of the same clock.
    void SetRealClock(std::function<double()> clock) { realClock_ = std::move(clock); }

    // Comparisons of clock values tolerate this much, so a wait of 0.65 s at 1/60 s steps is 39 frames.
    static constexpr double kEpsilon = 1e-6;

private:
    double time_ = 0, unscaledTime_ = 0;
    double deltaTime_ = 1.0 / 60, unscaledDeltaTime_ = 1.0 / 60;
    double timeScale_ = 1;
    int64_t frameCount_ = 0;
    std::function<double()> realClock_;
};

}  // namespace engine
