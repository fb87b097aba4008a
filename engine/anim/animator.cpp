/*
 * Plays one animation state at a time by writing its pose into the element's anim fields. OnEnable
 * starts the entry state and Play switches to another; both go through Begin, which notes the
 * start time, applies the first pose and registers with the world if there is motion to run.
 * StepMotion then computes each pose afresh from the elapsed time.
 */
#include "engine/anim/animator.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

double Animator::Now() const {
    const Time& t = world().time();
    return ignoreTimeScale ? t.unscaledTime() : t.time();
}

// An unknown name leaves the current state running.
void Animator::Play(const std::string& state) {
    if (!isActiveAndEnabled()) return;
    const AnimationState* s = world().animations().FindState(state);
    if (!s) {
        Log::Warning("Animator on " + element()->Path() + ": no animation state \"" + state +
                     "\"; add it to animations.json");
        return;
    }
    current_ = state;
    Begin(s, false);
}

void Animator::OnEnable() {
    if (entryState.empty()) {
        current_.clear();
        state_ = nullptr;
        Apply(AnimPose{});
        return;
    }
    const AnimationState* s = world().animations().FindState(entryState);
    current_ = entryState;
    if (!s) {
        Log::Warning("Animator on " + element()->Path() + ": no entry state \"" + entryState + "\"");
        state_ = nullptr;
        Apply(AnimPose{});
        return;
    }
    Begin(s, true);
}

void Animator::Begin(const AnimationState* state, bool entry) {
    state_ = state;
    startTime_ = Now();
    if (world().onAnimationPlayed)
        world().onAnimationPlayed({element()->Path(), state->name, world().time().time(), entry});
    Apply(EvaluateState(*state, 0));
    // Without a duration or loop, the pose just applied is final and needs no steps.
    if (state->duration > 0 || state->loop) world().AddAnimating(this);
}

bool Animator::IsPlaying() const {
    return state_ && (state_->loop || Now() - startTime_ < state_->duration - Time::kEpsilon);
}

// Applies the pose before testing for the end, so the step that passes the duration still writes
// the last keys.
bool Animator::StepMotion(const Time&) {
    if (!state_ || !isActiveAndEnabled()) return false;
    float t = static_cast<float>(Now() - startTime_);
    Apply(EvaluateState(*state_, t));
    return IsPlaying();
}

void Animator::Apply(const AnimPose& pose) {
    Element* e = element();
    // A scale of 0 is out of view and out of reach: growing from it shows the element, and
    // shrinking to it hides it, as far as the burst rule of taps is concerned.
    const bool wasOut = e->animScale.x == 0 || e->animScale.y == 0;
    const bool nowOut = pose.scale.x == 0 || pose.scale.y == 0;
    // Vanishing is noted before the scale changes and appearing after, so the element has a
    // non-zero scale during both calls.
    if (!wasOut && nowOut) world().NoteVanishing(e);
    e->animScale = pose.scale;
    if (wasOut && !nowOut) world().NoteAppearing(e);
    e->animOffset = pose.offset;
    e->animAlpha = pose.alpha;
    e->animTint = pose.tint;
}

}  // namespace engine
