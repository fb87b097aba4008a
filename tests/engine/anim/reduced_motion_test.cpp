// Reduced motion: each of the game's kinds of moving state (a pop from nothing, a shrink away, a
// slide in, a slide out) becomes a fade of the same length that starts and ends as the original
// does and leaves its element out of reach of taps no longer than the original.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/animation_library.h"
#include "engine/anim/reduced_motion.h"

using namespace engine;

namespace {

const char* kStates = R"({"states": {
  "enlarge": {"duration": 0.3, "tracks": [{"property": "scale", "easing": "outBack", "keys": [[0, 0], [0.3, 1]]}]},
  "not-visible-shrink": {"duration": 0.2, "tracks": [{"property": "scale", "keys": [[0, 1], [0.2, 0]]}]},
  "slide-in": {"duration": 0.4, "tracks": [{"property": "offsetX", "easing": "outQuad", "keys": [[0, 720], [0.4, 0]]}]},
  "slide-out": {"duration": 0.4, "tracks": [{"property": "offsetY", "keys": [[0, 0], [0.4, -1280]]}]},
  "breathe": {"duration": 1, "loop": true, "tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 1.1], [1, 1]]}]}
}})";

struct Case {
    const char* state;
    bool fadesIn;  // else it fades out
};

class ReducedMotion : public ::testing::TestWithParam<Case> {};

TEST_P(ReducedMotion, IsAFadeOfTheSameLengthWithTheSameEndsAndReach) {
    AnimationLibrary library;
    ASSERT_EQ(library.LoadJson(kStates), std::nullopt);
    const AnimationState original = *library.FindState(GetParam().state);
    library.SetReducedMotion(true);
    const AnimationState& calm = *library.FindState(GetParam().state);
    EXPECT_EQ(calm.duration, original.duration);

    const AnimPose end = EvaluateState(original, original.duration), calmEnd = EvaluateState(calm, calm.duration);
    EXPECT_FLOAT_EQ(calmEnd.offset.x, end.offset.x);
    EXPECT_FLOAT_EQ(calmEnd.offset.y, end.offset.y);
    EXPECT_EQ(calmEnd.scale.x == 0, end.scale.x == 0) << "what the end leaves out of reach stays so";
    EXPECT_FLOAT_EQ(EvaluateState(calm, 0).alpha, GetParam().fadesIn ? 0.f : 1.f);
    EXPECT_NEAR(calmEnd.alpha, GetParam().fadesIn ? 1.f : 0.f, 1e-4);

    float lastAlpha = EvaluateState(calm, 0).alpha;
    for (int i = 1; i < 100; ++i) {
        const float t = original.duration * static_cast<float>(i) / 100;
        const AnimPose was = EvaluateState(original, t), now = EvaluateState(calm, t);
        // Nothing moves: the element stands whole at its resting place while it fades.
        EXPECT_TRUE(now.scale.x == 0 || now.scale.x == 1) << t;
        EXPECT_FLOAT_EQ(now.offset.x, GetParam().fadesIn ? end.offset.x : 0) << t;
        if (was.scale.x != 0) {
            EXPECT_NE(now.scale.x, 0) << "reachable wherever the original is, at " << t;
        }
        if (GetParam().fadesIn) {
            EXPECT_GE(now.alpha, lastAlpha - 1e-5) << t;
        } else {
            EXPECT_LE(now.alpha, lastAlpha + 1e-5) << t;
        }
        lastAlpha = now.alpha;
    }
}

INSTANTIATE_TEST_SUITE_P(States, ReducedMotion,
                         ::testing::Values(Case{"enlarge", true}, Case{"not-visible-shrink", false}, Case{"slide-in", true},
                                           Case{"slide-out", false}),
                         [](const auto& info) {
                             std::string name = info.param.state;
                             for (char& c : name) if (c == '-') c = '_';
                             return name;
                         });

TEST(ReducedMotionLoop, ALoopingPulseStandsStillAndTurningItOffGivesTheOriginalBack) {
    AnimationLibrary library;
    ASSERT_EQ(library.LoadJson(kStates), std::nullopt);
    library.SetReducedMotion(true);
    EXPECT_FLOAT_EQ(EvaluateState(*library.FindState("breathe"), 0.5f).scale.x, 1.f);
    EXPECT_FLOAT_EQ(EvaluateState(*library.FindState("breathe"), 0.5f).alpha, 1.f);
    library.SetReducedMotion(false);
    EXPECT_FLOAT_EQ(EvaluateState(*library.FindState("breathe"), 0.5f).scale.x, 1.1f);
}

}  // namespace
