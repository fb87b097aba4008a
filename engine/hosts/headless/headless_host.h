// The headless host: the engine on a virtual clock stepped at a fixed 1/60 s as fast as the CPU
// allows, with recording audio and platform. Animation states played are recorded with their time.
// It draws nothing itself; an offscreen renderer can be attached through onRender.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/hosts/headless/headless_platform.h"
#include "engine/loop/frame_loop.h"
#include "engine/hosts/headless/recording_audio.h"
#include "engine/ui/text.h"

namespace engine {

struct HeadlessOptions {
    std::string assetRoot;   // the assets/ folder; animations.json is read from it when present
    std::string dataFolder;  // the per-user folder
    double step = 1.0 / 60;
    // A missing animations.json is a fatal error too (as the program's own runs want); tests on
    // fixture folders without one leave it off. An unreadable one is fatal either way.
    bool requireAnimations = false;
};

class HeadlessHost {
public:
    explicit HeadlessHost(HeadlessOptions options);
    ~HeadlessHost();

    World& world() { return world_; }
    HeadlessPlatform& platform() { return platform_; }
    RecordingAudioDevice& audio() { return audio_; }
    const std::vector<AnimationPlayRecord>& animationRecords() const { return animations_; }
    void ClearRecords();

    // Builds a registered scene at once (outside any frame).
    bool StartScene(const std::string& name);
    // Runs one frame at the current time, then moves the clock on by one step.
    void Step();
    // Steps until `seconds` more have passed (39 steps for 0.65 s at 1/60 s).
    void Advance(double seconds);
    int64_t StepsFor(double seconds) const;
    double step() const { return options_.step; }

    // Called after each frame, before the clock moves (offscreen rendering, screenshots).
    std::function<void(World&)> onRender;

private:
    HeadlessOptions options_;
    World world_;
    FrameLoop loop_{world_};
    HeadlessPlatform platform_;
    RecordingAudioDevice audio_;
    ApproximateTextMeasurer measurer_;
    std::vector<AnimationPlayRecord> animations_;
};

}  // namespace engine
