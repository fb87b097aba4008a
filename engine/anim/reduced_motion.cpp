#include "engine/anim/reduced_motion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Moves(AnimProperty p) {
    return p == AnimProperty::ScaleX || p == AnimProperty::ScaleY || p == AnimProperty::OffsetX || p == AnimProperty::OffsetY;
}

AnimTrack Track(AnimProperty p) {
    AnimTrack t;
    t.property = p;
    t.easing = Easing::Linear;
    return t;
}

void Key(AnimTrack& t, float time, float value) {
    AnimKey k;
    k.time = time;
    k.value = value;
    t.keys.push_back(k);
}

// Adds the sample `on` at `t` to a track that only jumps between 0 and 1: an element that grows
// from nothing is whole from the sample before, one that shrinks to nothing stays whole until the
// sample that finds it gone, so it is never out of reach for longer than the original.
void Step(AnimTrack& t, float time, bool on) {
    const float value = on ? 1.f : 0.f;
    if (!t.keys.empty() && t.keys.back().value != value) {
        if (on) Key(t, t.keys.back().time, 1);
        else Key(t, time, 1);
    }
    Key(t, time, value);
}

}  // namespace

AnimationState WithoutMotion(const AnimationState& state) {
    if (state.duration <= 0 ||
        std::none_of(state.tracks.begin(), state.tracks.end(), [](const AnimTrack& t) { return Moves(t.property); }))
        return state;
    bool has[6] = {};
    for (const AnimTrack& t : state.tracks) has[static_cast<int>(t.property)] = true;
    const bool scales = has[static_cast<int>(AnimProperty::ScaleX)] || has[static_cast<int>(AnimProperty::ScaleY)];
    const bool offsets = has[static_cast<int>(AnimProperty::OffsetX)] || has[static_cast<int>(AnimProperty::OffsetY)];

    // Samples: every key and a fine even grid, so the fade follows the motion's own easing.
    std::vector<float> times;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) times.push_back(state.duration * static_cast<float>(i) / kSteps);
    for (const AnimTrack& t : state.tracks)
        for (const AnimKey& k : t.keys)
            if (k.time >= 0 && k.time <= state.duration) times.push_back(k.time);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end(), [](float a, float b) { return std::fabs(a - b) < 1e-4f; }), times.end());

    const AnimPose first = EvaluateState(state, 0), last = EvaluateState(state, state.duration);
    // A state that ends away from the laid-out place moves its element out; one that ends there
    // brings it in.
    const bool leaves = std::hypot(last.offset.x, last.offset.y) > 1;
    const Vec2 rest = leaves ? first.offset : last.offset;
    float farthest = 0;
    for (float t : times) {
        Vec2 o = EvaluateState(state, t).offset;
        farthest = std::max(farthest, std::hypot(o.x - rest.x, o.y - rest.y));
    }

    AnimationState out;
    out.name = state.name;
    out.duration = state.duration;
    out.loop = state.loop;
    for (const AnimTrack& t : state.tracks)
        if (!Moves(t.property) && t.property != AnimProperty::Alpha) out.tracks.push_back(t);
    AnimTrack alpha = Track(AnimProperty::Alpha), sx = Track(AnimProperty::ScaleX), sy = Track(AnimProperty::ScaleY);
    AnimTrack ox = Track(AnimProperty::OffsetX), oy = Track(AnimProperty::OffsetY);
    for (float t : times) {
        AnimPose p = EvaluateState(state, t);
        float seen = p.alpha;
        if (scales) {
            seen *= std::clamp(std::min(std::fabs(p.scale.x), std::fabs(p.scale.y)), 0.f, 1.f);
            Step(sx, t, p.scale.x != 0);
            Step(sy, t, p.scale.y != 0);
        }
        if (offsets && farthest > 0) seen *= 1 - std::hypot(p.offset.x - rest.x, p.offset.y - rest.y) / farthest;
        Key(alpha, t, seen);
    }
    if (offsets) {
        Key(ox, 0, rest.x);
        Key(oy, 0, rest.y);
        // The element goes where the state leaves it, at the very end.
        Key(ox, state.duration, rest.x);
        Key(oy, state.duration, rest.y);
        if (leaves) {
            ox.keys.back().value = last.offset.x;
            oy.keys.back().value = last.offset.y;
            ox.keys.back().time = oy.keys.back().time = state.duration;
            ox.keys.insert(ox.keys.end() - 1, ox.keys.front());
            oy.keys.insert(oy.keys.end() - 1, oy.keys.front());
            (ox.keys.end() - 2)->time = (oy.keys.end() - 2)->time = state.duration * 0.999f;
        }
        out.tracks.push_back(ox);
        out.tracks.push_back(oy);
    }
    out.tracks.push_back(alpha);
    if (scales) {
        out.tracks.push_back(sx);
        out.tracks.push_back(sy);
    }
    return out;
}

}  // namespace engine
