// The named animation states, read from a JSON file (assets/animations.json): each state has a
// duration and tracks of keyframes for scale, alpha, colour tint and position offset, with easing.
// It only holds data; Animator plays it.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/world_system.h"

namespace engine {

enum class AnimProperty { ScaleX, ScaleY, Alpha, OffsetX, OffsetY, Tint };

struct AnimKey {
    float time = 0;
    float value = 0;    // for everything but Tint
    Color color;        // for Tint
};

struct AnimTrack {
    AnimProperty property = AnimProperty::Alpha;
    Easing easing = Easing::Linear;  // applied between each pair of keys
    std::vector<AnimKey> keys;       // sorted by time
};

struct AnimationState {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
};

// The pose an animation state gives at one moment; properties it has no track for keep defaults.
struct AnimPose {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
    float alpha = 1;
    Color tint = Color::White();
};

class AnimationLibrary : public WorldSystem {
public:
    // Reads states from JSON text; on an error returns its message and keeps the states held before.
    std::optional<std::string> LoadJson(const std::string& text);
    // Reads the file; returns an error message naming it when it cannot be read, is not valid, or
    // leaves the library without any state.
    std::optional<std::string> LoadFile(const std::string& path);
    void Add(AnimationState state);
    const AnimationState* FindState(const std::string& name) const;
    size_t size() const { return states_.size(); }

private:
    std::map<std::string, AnimationState> states_;
};

// The pose of `state` at `time` seconds after it started.
AnimPose EvaluateState(const AnimationState& state, float time);

}  // namespace engine
