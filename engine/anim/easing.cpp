/*
 * Looks up easing curves by name and evaluates them. ParseEasing serves the loading of tracks, and
 * Ease is called while sampling to bend the progress between two keys.
 */
#include "engine/anim/easing.h"

#include <algorithm>
#include <utility>

namespace engine {

// Matching is exact and case-sensitive. An unknown name returns false and leaves `out` as it was.
bool ParseEasing(std::string_view name, Easing& out) {
    static constexpr std::pair<std::string_view, Easing> kNames[] = {
        {"linear", Easing::Linear},       {"inQuad", Easing::InQuad},       {"outQuad", Easing::OutQuad},
        {"inOutQuad", Easing::InOutQuad}, {"inCubic", Easing::InCubic},     {"outCubic", Easing::OutCubic},
        {"inOutCubic", Easing::InOutCubic}, {"inBack", Easing::InBack},     {"outBack", Easing::OutBack},
        {"inOutBack", Easing::InOutBack},
    };
    for (auto& [n, e] : kNames)
        if (n == name) {
            out = e;
            return true;
        }
    return false;
}

float Ease(Easing easing, float t) {
    // Progress outside 0..1 is held at the ends, but the result may still leave that range.
    t = std::clamp(t, 0.f, 1.f);
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::InQuad: return t * t;
        case Easing::OutQuad: return 1 - (1 - t) * (1 - t);
        // The halves meet at t = 0.5, where the second gives 1 - 1 * 1 / 2 = 0.5, the same as 2 *
        // t * t.
        case Easing::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
        case Easing::InCubic: return t * t * t;
        case Easing::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Easing::InOutCubic: { float u = -2 * t + 2; return t < 0.5f ? 4 * t * t * t : 1 - u * u * u / 2; }
        // The back curves overshoot: at t = 0.5 this gives about -0.088 and OutBack about 1.088,
        // so values pass briefly beyond their keys.
        case Easing::InBack: return c3 * t * t * t - c1 * t * t;
        case Easing::OutBack: { float u = t - 1; return 1 + c3 * u * u * u + c1 * u * u; }
        case Easing::InOutBack:
            return t < 0.5f ? (2 * t) * (2 * t) * ((c2 + 1) * 2 * t - c2) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    return t;
}

}  // namespace engine
