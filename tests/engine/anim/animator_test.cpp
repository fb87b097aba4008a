/*
 * Plays named states on an element and checks the animated scale, offset, alpha and tint they
 * leave, then checks how the library reads its JSON. States are loaded into the world's library
 * first, the scene is built with an animator on a button, and time is moved on by advancing the
 * host. The library reports a bad file through an optional error, so an empty result means
 * success.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "tests/support/engine_host.h"

using namespace engine;

namespace {
// Each key is a pair of time in seconds and value, and a scale key sets both axes. A duration of 0
// makes a state a fixed pose.
const char* kStates = R"({"states": {
  "not-visible": {"duration": 0, "tracks": [{"property": "scale", "keys": [[0, 0]]}]},
  "enlarge": {"duration": 0.2, "tracks": [{"property": "scale", "easing": "outQuad", "keys": [[0, 0], [0.2, 1]]}]},
  "fade-out": {"duration": 0.5, "tracks": [{"property": "alpha", "keys": [[0, 1], [0.5, 0]]},
                                           {"property": "tint", "keys": [[0, "#FFFFFF"], [0.5, "#FF0000"]]}]},
  "slide": {"duration": 0.1, "tracks": [{"property": "offsetX", "keys": [[0, 0], [0.1, -720]]}]}
}})";
}  // namespace

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The states must be in the library before the scene starts, because the animator takes up
        // its entry state as it begins.
        ASSERT_FALSE(env.world().animations().LoadJson(kStates));
        env.StartScene([&](Element* canvas) {
            e = canvas->CreateChild("Button");
            anim = e->Add<Animator>("not-visible");
        });
    }
    testing_support::EngineHost env;
    Element* e = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, StartsInItsEntryStateAndKeepsTheEndValuesOfAPlayedState) {
    EXPECT_EQ(e->animScale, (Vec2{0, 0}));
    anim->Play("enlarge");
    env.host.Advance(0.1);
    // Halfway through the 0.2 s, outQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear curve would
    // only give 0.5.
    EXPECT_GT(e->animScale.x, 0.5f);
    EXPECT_LT(e->animScale.x, 1.f);
    env.host.Advance(1.0);
    EXPECT_EQ(e->animScale, (Vec2{1, 1}));
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimatorTest, ANewStateReplacesTheRunningOneAndUnanimatedPropertiesRest) {
    anim->Play("enlarge");
    // This breaks off enlarge a quarter of the way, with the scale near 0.44; the new state must
    // put it back to its rest value of 1.
    env.host.Advance(0.05);
    anim->Play("fade-out");
    env.host.Advance(1.0);
    EXPECT_EQ(e->animScale, (Vec2{1, 1})) << "fade-out has no scale track";
    EXPECT_FLOAT_EQ(e->animAlpha, 0);
    EXPECT_EQ(ToBytes(e->animTint), ToBytes(Color(1, 0, 0)));
    EXPECT_EQ(anim->currentState(), "fade-out");
}

TEST_F(AnimatorTest, ReturnsToTheEntryStateWhenShownAgainAndRecordsWhatWasPlayed) {
    anim->Play("slide");
    env.host.Advance(0.5);
    EXPECT_FLOAT_EQ(e->animOffset.x, -720);
    e->SetActive(false);
    e->SetActive(true);
    EXPECT_EQ(e->animScale, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(e->animOffset.x, 0);
    EXPECT_EQ(anim->currentState(), "not-visible");
    auto played = env.driver.Animations();
    // Taking up the entry state, at the start and again on being shown, is not recorded; only the
    // call to Play is.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, "Canvas/Button");
    EXPECT_EQ(played[0].state, "slide");
}

TEST_F(AnimatorTest, UnknownStatesAndBadFilesAreReportedNotFatal) {
    anim->Play("no-such-state");
    EXPECT_TRUE(Log::Contains("no-such-state"));
    EXPECT_EQ(anim->currentState(), "not-visible");
    AnimationLibrary lib;
    // In turn: broken JSON, an unknown property, and a number where a tint needs a colour.
    EXPECT_TRUE(lib.LoadJson("{"));
    EXPECT_TRUE(lib.LoadJson(R"({"states": {"x": {"tracks": [{"property": "spin", "keys": [[0, 1]]}]}}})"));
    EXPECT_TRUE(lib.LoadJson(R"({"states": {"x": {"tracks": [{"property": "tint", "keys": [[0, 3]]}]}}})"));
    EXPECT_EQ(lib.size(), 0u);
}

TEST(AnimationLibraryTest, ReadsEveryKindOfTrackWithItsKeysInTimeOrder) {
    AnimationLibrary lib;
    ASSERT_EQ(lib.LoadJson(R"({"states": {"pulse": {"duration": 0.5, "loop": true, "tracks": [
        {"property": "scale", "easing": "outBack", "keys": [[0.5, 2], [0, 1]]},
        {"property": "tint", "keys": [[0, "#FF0000"], [1, "#0000FF"]]}]}}})"),
              std::nullopt);
    const AnimationState* s = lib.FindState("pulse");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->duration, 0.5f);
    EXPECT_TRUE(s->loop);
    ASSERT_EQ(s->tracks.size(), 3u) << "scale is a track for each axis, then the tint";
    EXPECT_EQ(s->tracks[0].property, AnimProperty::ScaleX);
    EXPECT_EQ(s->tracks[1].property, AnimProperty::ScaleY);
    EXPECT_EQ(s->tracks[0].easing, Easing::OutBack);
    ASSERT_EQ(s->tracks[0].keys.size(), 2u);
    // The file lists the key at 0.5 before the one at 0, so value 1 in front shows that keys are
    // sorted by time.
    EXPECT_FLOAT_EQ(s->tracks[0].keys[0].value, 1.f);
    EXPECT_FLOAT_EQ(s->tracks[0].keys[1].time, 0.5f);
    EXPECT_EQ(ToBytes(s->tracks[2].keys[1].color), ToBytes(Color::Bytes(0, 0, 255)));
}

TEST(AnimationLibraryTest, WronglyTypedFieldsAreReportedNotThrown) {
    const char* cases[] = {
        R"({"states": {"x": {"duration": "0.5"}}})",
        R"({"states": {"x": {"duration": 0.5, "loop": "yes"}}})",
        R"({"states": {"x": {"tracks": {"property": "alpha"}}}})",
        R"({"states": {"x": {"tracks": [{"property": "alpha", "keys": [[0, 1, 2]]}]}}})",
        R"({"states": {"x": {"tracks": [{"property": "alpha", "keys": [["0", 1]]}]}}})",
        R"({"states": {"x": {"tracks": [{"property": "alpha", "keys": [[0, "1"]]}]}}})",
        R"({"states": {"x": {"tracks": [{"property": "alpha", "easing": "wobbly", "keys": [[0, 1]]}]}}})",
        R"({"states": {"x": {"tracks": [{"property": "alpha", "keys": []}]}}})",
        R"({"states": {"x": 3}})",
        R"({"states": []})",
    };
    for (const char* json : cases) {
        // A fresh library for each case shows that a rejected file leaves no state behind.
        AnimationLibrary lib;
        std::optional<std::string> error;
        EXPECT_NO_THROW(error = lib.LoadJson(json)) << json;
        EXPECT_TRUE(error.has_value()) << json << ": a wrongly typed field must be reported";
        EXPECT_EQ(lib.size(), 0u) << json;
    }
}
