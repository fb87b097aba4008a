/*
 * Checks that a button which has just come within reach of a tap refuses presses for a short time.
 * A table of cases pairs a function that builds a scene with one that swaps what is shown, and one
 * parameterised test runs them all: build, play for a second, swap, then tap the middle of the
 * screen. Cases marked as taken at once end after the first tap; the others are tapped again just
 * before and just after the guard runs out. Separate tests cover a burst of taps in one frame, a
 * stopped time scale and the first frame of a scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/support/engine_host.h"

using namespace engine;
using testing_support::EngineHost;

namespace {
// Half of 720 by 1280, the point on which MakeButton centres its button.
constexpr Vec2 kCentre{360, 640};
const char* kStates = R"({"states": {
  "visible": {"duration": 0, "tracks": [{"property": "scale", "keys": [[0, 1]]}]},
  "not-visible": {"duration": 0, "tracks": [{"property": "scale", "keys": [[0, 0]]}]},
  "enlarge": {"duration": 0.2, "tracks": [{"property": "scale", "keys": [[0, 0], [0.2, 1]]}]}
}})";

// The listener keeps a reference to the counter, so the int passed in must stay alive for as long
// as taps can reach the button.
Element* MakeButton(Element* parent, const std::string& name, int& clicks) {
    Element* e = parent->CreateChild(name);
    e->rect = RectTransform::At({.5f, .5f}, {0, 0}, {200, 100});
    e->Add<Image>();
    e->Add<Button>()->AddListener([&clicks] { ++clicks; });
    return e;
}

// Call this after MakeButton, so that the cover is the later sibling and lies over the button. The
// cover cases rely on a fully transparent image still catching the tap.
Element* MakeCover(Element* parent) {
    Element* cover = parent->CreateChild("Cover");
    cover->rect = RectTransform::Stretch();
    cover->Add<Image>()->color = Color::Clear();
    return cover;
}

// The scene: the button B in the middle of the screen, laid out by `build`; a second of play
// later `swap` changes what is shown, and taps follow.
struct GuardCase {
    const char* name;
    std::function<void(Element* canvas, int& clicks)> build;
    std::function<void(World& world, int& clicks)> swap;
    // True when the very first tap after the swap must count, because B was already reachable or
    // has opted out of the guard.
    bool takenAtOnce;
};

void HiddenButton(Element* canvas, int& clicks) { MakeButton(canvas, "B", clicks)->SetActive(false); }
void ButtonUnderCover(Element* canvas, int& clicks) {
    MakeButton(canvas, "B", clicks);
    MakeCover(canvas);
}

const GuardCase kCases[] = {
    {"ShownBySetActive", HiddenButton, [](World& w, int&) { w.Find("B")->SetActive(true); }, false},
    {"ItsPanelShown",
     [](Element* canvas, int& clicks) {
         Element* panel = canvas->CreateChild("Panel");
         panel->rect = RectTransform::Stretch();
         MakeButton(panel, "B", clicks);
         panel->SetActive(false);
     },
     [](World& w, int&) { w.Find("Panel")->SetActive(true); }, false},
    {"TakenFromAHiddenPool",
     [](Element* canvas, int& clicks) {
         Element* pool = canvas->CreateChild("Pool");
         pool->rect = RectTransform::Stretch();
         // The pool is switched off before B is made, so B is active itself but has never been
         // shown. Moving it to the canvas reveals it without any SetActive call on B.
         pool->SetActive(false);
         MakeButton(pool, "B", clicks);
     },
     [](World& w, int&) { w.Find("B")->SetParent(w.Find("Canvas")); }, false},
    {"BuiltByAPrefabWhileTheGameRuns", [](Element*, int&) {},
     [](World& w, int& clicks) {
         // The prefab function hangs B under the canvas itself, which is why Instantiate gets no
         // parent.
         Instantiate(
             w, [&clicks](World& world) { return MakeButton(world.Find("Canvas"), "B", clicks); },
             nullptr);
     },
     false},
    {"ItsCoverHidden", ButtonUnderCover, [](World& w, int&) { w.Find("Cover")->SetActive(false); }, false},
    {"ItsCoverDestroyed", ButtonUnderCover, [](World& w, int&) { w.Find("Cover")->Destroy(); }, false},
    {"PopsInFromScaleZero",
     [](Element* canvas, int& clicks) { MakeButton(canvas, "B", clicks)->Add<Animator>("not-visible"); },
     [](World& w, int&) { w.Find("B")->Get<Animator>()->Play("enlarge"); }, false},
    {"ItsCoverShrinksToNothing",
     [](Element* canvas, int& clicks) {
         MakeButton(canvas, "B", clicks);
         MakeCover(canvas)->Add<Animator>("visible");
     },
     [](World& w, int&) { w.Find("Cover")->Get<Animator>()->Play("not-visible"); }, false},
    {"ShownButMarkedToSkipTheGuard",
     [](Element* canvas, int& clicks) {
         Element* b = MakeButton(canvas, "B", clicks);
         // Set before the button is hidden, so the flag is already in place when the swap shows
         // it.
         b->skipsTapGuard = true;
         b->SetActive(false);
     },
     [](World& w, int&) { w.Find("B")->SetActive(true); }, true},
    {"SomethingHiddenElsewhere",
     [](Element* canvas, int& clicks) {
         MakeButton(canvas, "B", clicks);
         Element* corner = canvas->CreateChild("Corner");
         // The corner element ends at most 160 units from its corner, while B starts at 360 - 100
         // = 260, so the two never overlap and B's reachability doesn't change.
         corner->rect = RectTransform::At({0, 0}, {60, 60}, {100, 100});
         corner->Add<Image>();
     },
     [](World& w, int&) { w.Find("Corner")->SetActive(false); }, true},
    {"AnotherButtonShownElsewhere",
     [](Element* canvas, int& clicks) {
         MakeButton(canvas, "B", clicks);
         Element* corner = canvas->CreateChild("Corner");
         corner->rect = RectTransform::At({0, 0}, {60, 60}, {100, 100});
         corner->Add<Button>();
         corner->SetActive(false);
     },
     [](World& w, int&) { w.Find("Corner")->SetActive(true); }, true},
};

class TapGuard : public ::testing::TestWithParam<GuardCase> {
protected:
    EngineHost env;
    int clicks = 0;
};
}  // namespace

TEST_P(TapGuard, APressOnWhatWasJustSwappedInWaitsAQuarterSecond) {
    const GuardCase& c = GetParam();
    ASSERT_FALSE(env.world().animations().LoadJson(kStates));
    env.StartScene([&](Element* canvas) { c.build(canvas, clicks); });
    // The swap has to come well after the start, since what the first frame shows takes presses at
    // once.
    env.driver.Advance(1);
    c.swap(env.world(), clicks);

    env.driver.TapAt(kCentre);
    EXPECT_EQ(clicks, c.takenAtOnce ? 1 : 0) << "a tap one frame after the swap";
    if (c.takenAtOnce) return;
    // Stops two frames of 1/60 s short of the guard, so the next tap still falls inside it and the
    // single Step below carries the one after that past the end.
    env.driver.Advance(InputSystem::kTapGuardSeconds - 2.0 / 60);
    env.driver.TapAt(kCentre);
    EXPECT_EQ(clicks, 0) << "a tap just inside the guard";
    env.driver.Step();
    env.driver.TapAt(kCentre);
    EXPECT_EQ(clicks, 1) << "a tap a quarter second after the swap";
}

// The case names become test names, so they must be unique and hold just letters and digits.
INSTANTIATE_TEST_SUITE_P(Swaps, TapGuard, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TapGuardBurst, OneTapThatSwapsButtonsInTheSameSpotPressesOnlyTheFirst) {
    EngineHost env;
    int first = 0, second = 0;
    env.StartScene([&](Element* canvas) {
        Element* a = MakeButton(canvas, "A", first);
        Element* b = MakeButton(canvas, "B", second);
        b->SetActive(false);
        // Runs inside the first click, after the counting listener, so B already stands in A's
        // place when the second tap of the burst is handled.
        a->Get<Button>()->AddListener([a, b] {
            a->SetActive(false);
            b->SetActive(true);
        });
    });
    env.driver.Advance(1);
    auto& input = env.world().input();
    for (int i = 0; i < 2; ++i) {  // both taps of the burst in one frame
        input.QueuePointerDown(kCentre);
        input.QueuePointerUp(kCentre);
    }
    env.driver.Step();
    // Only 0.1 s of the quarter second has passed, so this third tap must be refused as well.
    env.driver.Advance(0.1);
    env.driver.TapAt(kCentre);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the new button took a press of the burst";
    EXPECT_FALSE(input.AcceptsPressesNow(env.world().Find("B"))) << "key presses ask the same guard";
}

TEST(TapGuardBurst, CountsUnscaledTimeSoAPausedGameStillWakes) {
    EngineHost env;
    int clicks = 0;
    env.StartScene([&](Element* canvas) { HiddenButton(canvas, clicks); });
    env.driver.Advance(1);
    // With the scale at 0 no scaled time passes, and a guard that counted it would keep B asleep
    // for good.
    env.world().time().SetTimeScale(0);
    env.world().Find("B")->SetActive(true);
    env.driver.Advance(InputSystem::kTapGuardSeconds);
    env.driver.TapAt(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST(TapGuardBurst, WhatTheFirstFrameShowsTakesPressesAtOnce) {
    EngineHost env;
    int clicks = 0;
    env.StartScene([&](Element* canvas) { MakeButton(canvas, "B", clicks); });
    // No Advance comes before this tap, unlike in the other tests.
    env.driver.TapAt(kCentre);
    EXPECT_EQ(clicks, 1);
}
