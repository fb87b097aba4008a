/*
 * Turns JSON text into named animation states and samples a state into a pose at a given moment.
 * LoadFile reads the bytes and hands them to LoadJson, which checks and builds the states before
 * merging them into the map. Add puts in a ready-made state, and FindState gives out a pointer
 * into the same map. EvaluateState keeps no state of its own: it samples the tracks at the given
 * time and writes the results over a default pose.
 */
#include "engine/anim/animation_library.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/file_access.h"

namespace engine {
namespace {
// Replaces `out` with the properties a JSON name drives. "scale" gives two, so one written track
// animates both axes. An unknown name leaves `out` alone and returns false, which LoadJson reports
// as an error.
bool ParseProperty(const std::string& name, std::vector<AnimProperty>& out) {
    if (name == "scale") out = {AnimProperty::ScaleX, AnimProperty::ScaleY};
    else if (name == "scaleX") out = {AnimProperty::ScaleX};
    else if (name == "scaleY") out = {AnimProperty::ScaleY};
    else if (name == "alpha") out = {AnimProperty::Alpha};
    else if (name == "offsetX") out = {AnimProperty::OffsetX};
    else if (name == "offsetY") out = {AnimProperty::OffsetY};
    else if (name == "tint") out = {AnimProperty::Tint};
    else return false;
    return true;
}

// Needs at least one key, sorted by time: front() and back() are read unchecked. Before the first
// key and after the last, the end values hold. In between, keys [0, 1] and [0.5, 3] with linear
// easing at t = 0.125 give u = 0.25 and so 1 + 2 * 0.25 = 1.5.
float Sample(const AnimTrack& track, float t, Color* color) {
    const auto& k = track.keys;
    if (t <= k.front().time) {
        if (color) *color = k.front().color;
        return k.front().value;
    }
    if (t >= k.back().time) {
        if (color) *color = k.back().color;
        return k.back().value;
    }
    // Stops at the first key at or after t. Where two keys share a time, t exactly there gives the
    // earlier one and any later t starts from the second, so the value jumps.
    for (size_t i = 1; i < k.size(); ++i)
        if (t <= k[i].time) {
            float span = k[i].time - k[i - 1].time;
            float u = span <= 0 ? 1 : Ease(track.easing, (t - k[i - 1].time) / span);
            if (color) *color = Lerp(k[i - 1].color, k[i].color, u);
            return k[i - 1].value + (k[i].value - k[i - 1].value) * u;
        }
    return k.back().value;
}
}  // namespace

std::optional<std::string> AnimationLibrary::LoadJson(const std::string& text) {
    using nlohmann::json;
    // With exceptions turned off, bad text gives a discarded value instead of throwing, so it can
    // be reported like the other errors.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "animations: not valid JSON";
    if (!doc.contains("states") || !doc["states"].is_object()) return "animations: no \"states\" object";
    // States are collected here first, so an early return for a bad state leaves states_
    // untouched, even if good ones came before it.
    std::map<std::string, AnimationState> parsed;
    for (auto& [name, s] : doc["states"].items()) {
        std::string where = "animations: state \"" + name + "\": ";
        if (!s.is_object()) return where + "must be an object";
        AnimationState state;
        state.name = name;
        // The types are checked up front because value() falls back to its default only for a
        // missing key and throws on a wrong type.
        if (s.contains("duration") && !s["duration"].is_number()) return where + "\"duration\" must be a number";
        if (s.contains("loop") && !s["loop"].is_boolean()) return where + "\"loop\" must be true or false";
        state.duration = s.value("duration", 0.f);
        state.loop = s.value("loop", false);
        if (s.contains("tracks")) {
            if (!s["tracks"].is_array()) return where + "\"tracks\" must be an array";
            for (auto& t : s["tracks"]) {
                std::vector<AnimProperty> props;
                // The order matters: get<std::string>() throws on a non-string, so the type tests
                // must come before it.
                if (!t.is_object() || !t.contains("property") || !t["property"].is_string() ||
                    !ParseProperty(t["property"].get<std::string>(), props))
                    return where + "a track has no known \"property\"";
                Easing easing = Easing::Linear;
                if (t.contains("easing") && (!t["easing"].is_string() || !ParseEasing(t["easing"].get<std::string>(), easing)))
                    return where + "unknown easing";
                if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
                    return where + "a track needs \"keys\"";
                std::vector<AnimKey> keys;
                for (auto& k : t["keys"]) {
                    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return where + "a key must be [time, value]";
                    AnimKey key;
                    key.time = k[0].get<float>();
                    // Looking at props[0] is enough, because Tint is never paired with another
                    // property.
                    if (props[0] == AnimProperty::Tint) {
                        auto c = k[1].is_string() ? ParseHtmlColor(k[1].get<std::string>()) : std::nullopt;
                        if (!c) return where + "a tint key needs a colour \"#RRGGBB\"";
                        key.color = *c;
                    } else {
                        if (!k[1].is_number()) return where + "a key value must be a number";
                        key.value = k[1].get<float>();
                    }
                    keys.push_back(key);
                }
                // Keys may be written in any order. The stable sort keeps keys of equal time in
                // file order, which decides the two sides of a jump.
                std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
                for (AnimProperty p : props) state.tracks.push_back({p, easing, keys});
            }
        }
        parsed[name] = std::move(state);
    }
    // Merges rather than replaces: a state of the same name is overwritten, and states the text
    // does not name stay.
    for (auto& [n, s] : parsed) states_[n] = std::move(s);
    return std::nullopt;
}

std::optional<std::string> AnimationLibrary::LoadFile(const std::string& path) {
    FileRead read = ReadRegularFile(path, kMaxContentFileBytes);
    if (!read.ok()) return "cannot read " + path + ": it " + read.reason;
    return LoadJson(read.bytes);
}

void AnimationLibrary::Add(AnimationState state) {
    std::string name = state.name;
    states_[name] = std::move(state);
}

// Map nodes do not move when others are added, so the pointer stays good across later loads.
// Reloading the same name changes the state behind it in place.
const AnimationState* AnimationLibrary::FindState(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

AnimPose EvaluateState(const AnimationState& state, float time) {
    // A 2-second loop at time 5 is sampled at 1, and at exactly 2 it is back at 0. The duration
    // test avoids fmod by zero, which gives NaN; such a loop just runs on to its last keys.
    if (state.loop && state.duration > 0) time = std::fmod(time, state.duration);
    AnimPose pose;
    // Tracks are applied in order, so when two drive the same property the later one wins, for
    // example "scaleX" after "scale".
    for (const auto& track : state.tracks) {
        Color c;
        float v = Sample(track, time, &c);
        switch (track.property) {
            case AnimProperty::ScaleX: pose.scale.x = v; break;
            case AnimProperty::ScaleY: pose.scale.y = v; break;
            case AnimProperty::Alpha: pose.alpha = v; break;
            case AnimProperty::OffsetX: pose.offset.x = v; break;
            case AnimProperty::OffsetY: pose.offset.y = v; break;
            case AnimProperty::Tint: pose.tint = c; break;
        }
    }
    return pose;
}

}  // namespace engine
