// Plays named animation states on its element: Play("enlarge") replaces the running state, whose end
// values then stay while the element stays active. Each time the element becomes active in the
// hierarchy the animator returns to its entry state. It writes the element's anim* values only.
#pragma once
#include <string>

#include "engine/anim/animation_library.h"
#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
public:
    explicit Animator(std::string entry = {}) : entryState(std::move(entry)) {}

    // The state taken whenever the element is shown; empty means the rest pose.
    std::string entryState;
    bool ignoreTimeScale = false;

    // Starts `state` from its beginning. Unknown states are logged and change nothing; on an
    // inactive element nothing happens (it will show its entry state).
    void Play(const std::string& state);
    const std::string& currentState() const { return current_; }
    // Whether the current state is still moving.
    bool IsPlaying() const;

    // Moves the pose on; returns false once the state has settled. Called by the frame loop.
    bool StepMotion(const Time& time) override;

protected:
    void OnEnable() override;

private:
    void Begin(const AnimationState* state, bool entry);
    void Apply(const AnimPose& pose);
    double Now() const;

    std::string current_;
    const AnimationState* state_ = nullptr;
    double startTime_ = 0;
};

}  // namespace engine
