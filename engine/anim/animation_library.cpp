/*
 * Parses keyframed animation states from JSON, keeps them by name and works out the pose a state
 * gives at one moment. LoadFile hands the file's text to LoadJson, which checks the whole document
 * before anything reaches states_. EvaluateState starts from a default pose and overwrites one
 * property per track with what Sample returns. Sample needs at least one key per track, sorted by
 * time; LoadJson ensures both, while a state passed to Add must already satisfy them.
 */
#include "engine/anim/animation_library.h"

#include <algorithm>
#include <cmath>

#include <simdjson.h>

#include "engine/platform/file_access.h"

namespace engine {
namespace {
// "scale" gives two properties, so one track in the file can become two in memory. An unknown name
// leaves `out` as it was.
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

// Holds the first key before its time and the last key after its time, and blends in between. With
// linear easing and keys (0, 0) and (2, 10), t = 0.5 gives u = 0.25 and the value 2.5.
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
    using namespace simdjson;
    // A small file read once: the DOM's random access keeps the checks plain.
    dom::parser parser;
    dom::element doc;
    if (parser.parse(text).get(doc)) return "animations: not valid JSON";
    dom::object states;
    if (!doc.is_object() || doc["states"].get_object().get(states)) return "animations: no \"states\" object";
    // Filled apart from states_, so an error in a later state leaves nothing of the earlier ones
    // behind. A name repeated in the text keeps its last state.
    std::map<std::string, AnimationState> parsed;
    for (auto [key, s] : states) {
        std::string name(key);
        std::string where = "animations: state \"" + name + "\": ";
        if (!s.is_object()) return where + "must be an object";
        AnimationState state;
        state.name = name;
        dom::element v;
        // get() returns an error code, so a zero result means the field is there. A missing field
        // keeps its default; one of the wrong type fails the load.
        if (!s["duration"].get(v)) {
            if (!v.is_number()) return where + "\"duration\" must be a number";
            state.duration = static_cast<float>(double(v.get_double()));
        }
        if (!s["loop"].get(v)) {
            if (!v.is_bool()) return where + "\"loop\" must be true or false";
            state.loop = bool(v.get_bool());
        }
        if (!s["tracks"].get(v)) {
            dom::array tracks;
            if (v.get_array().get(tracks)) return where + "\"tracks\" must be an array";
            for (dom::element t : tracks) {
                std::vector<AnimProperty> props;
                std::string_view property;
                if (!t.is_object() || t["property"].get_string().get(property) || !ParseProperty(std::string(property), props))
                    return where + "a track has no known \"property\"";
                Easing easing = Easing::Linear;
                if (!t["easing"].get(v)) {
                    std::string_view e;
                    if (v.get_string().get(e) || !ParseEasing(std::string(e), easing)) return where + "unknown easing";
                }
                dom::array keyList;
                // An empty list is refused because Sample reads the front and back keys without
                // checking.
                if (t["keys"].get_array().get(keyList) || keyList.size() == 0) return where + "a track needs \"keys\"";
                std::vector<AnimKey> keys;
                for (dom::element k : keyList) {
                    dom::array pair;
                    if (k.get_array().get(pair) || pair.size() != 2 || !pair.at(0).is_number())
                        return where + "a key must be [time, value]";
                    AnimKey key;
                    key.time = static_cast<float>(double(pair.at(0).get_double()));
                    dom::element value = pair.at(1);
                    // The first property decides for all of them: "tint" is parsed alone, and
                    // "scale" gives two plain numbers.
                    if (props[0] == AnimProperty::Tint) {
                        std::string_view hex;
                        auto c = value.get_string().get(hex) ? std::nullopt : ParseHtmlColor(std::string(hex));
                        if (!c) return where + "a tint key needs a colour \"#RRGGBB\"";
                        key.color = *c;
                    } else {
                        if (!value.is_number()) return where + "a key value must be a number";
                        key.value = static_cast<float>(double(value.get_double()));
                    }
                    keys.push_back(key);
                }
                // Stable, so keys with equal times keep their file order and can form a jump: with
                // keys at 0, 1, 1 and 2, the blend runs up to the first key at 1 and goes on from
                // the second.
                std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
                for (AnimProperty p : props) state.tracks.push_back({p, easing, keys});
            }
        }
        parsed[name] = std::move(state);
    }
    // Merges: a name already held is overwritten in its map node and other states stay, so
    // pointers from FindState remain valid but see the new content.
    for (auto& [n, s] : parsed) states_[n] = std::move(s);
    return std::nullopt;
}

// The last check looks at the whole library, so a file with no states passes if earlier loads left
// some.
std::optional<std::string> AnimationLibrary::LoadFile(const std::string& path) {
    FileRead read = ReadRegularFile(path, kMaxContentFileBytes);
    if (!read.ok()) return "cannot read " + path + ": it " + read.reason;
    if (auto err = LoadJson(read.bytes)) return path + ": " + *err;
    // Without its states every animation the game plays is skipped, and screens meant to come in
    // later cover the ones under them at once.
    if (states_.empty()) return path + ": it holds no animation states";
    return std::nullopt;
}

void AnimationLibrary::Add(AnimationState state) {
    std::string name = state.name;
    states_[name] = std::move(state);
}

// The pointer refers to the map's own entry, and nothing in this class erases entries.
const AnimationState* AnimationLibrary::FindState(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

AnimPose EvaluateState(const AnimationState& state, float time) {
    // Folds time into one round: with duration 2, time 5 becomes 1, and time 2 is already 0 again.
    // A zero duration is left out because fmod by zero gives no number.
    if (state.loop && state.duration > 0) time = std::fmod(time, state.duration);
    AnimPose pose;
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
