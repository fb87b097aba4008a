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
// later `swap` changes what is shown, and taps follow. `swapsB` is false where the swap leaves B
// as it was, so a burst still presses it.
struct GuardCase {
    const char* name;
    std::function<void(Element* canvas, int& clicks)> build;
    std::function<void(World& world, int& clicks)> swap;
    bool swapsB;
};

void HiddenButton(Element* canvas, int& clicks) { MakeButton(canvas, "B", clicks)->SetActive(false); }
void ButtonUnderCover(Element* canvas, int& clicks) {
    MakeButton(canvas, "B", clicks);
    MakeCover(canvas);
}

const GuardCase kCases[] = {
    {"ShownBySetActive", HiddenButton, [](World& w, int&) { w.Find("B")->SetActive(true); }, true},
    {"ItsPanelShown",
     [](Element* canvas, int& clicks) {
         Element* panel = canvas->CreateChild("Panel");
         panel->rect = RectTransform::Stretch();
         MakeButton(panel, "B", clicks);
         panel->SetActive(false);
     },
     [](World& w, int&) { w.Find("Panel")->SetActive(true); }, true},
    {"TakenFromAHiddenPool",
     [](Element* canvas, int& clicks) {
         Element* pool = canvas->CreateChild("Pool");
         pool->rect = RectTransform::Stretch();
         pool->SetActive(false);
         MakeButton(pool, "B", clicks);
     },
     [](World& w, int&) { w.Find("B")->SetParent(w.Find("Canvas")); }, true},
    {"BuiltByAPrefabWhileTheGameRuns", [](Element*, int&) {},
     [](World& w, int& clicks) {
         Instantiate(
             w, [&clicks](World& world) { return MakeButton(world.Find("Canvas"), "B", clicks); },
             nullptr);
     },
     true},
    {"ItsCoverHidden", ButtonUnderCover, [](World& w, int&) { w.Find("Cover")->SetActive(false); }, true},
    {"ItsCoverDestroyed", ButtonUnderCover, [](World& w, int&) { w.Find("Cover")->Destroy(); }, true},
    {"PopsInFromScaleZero",
     [](Element* canvas, int& clicks) { MakeButton(canvas, "B", clicks)->Add<Animator>("not-visible"); },
     [](World& w, int&) { w.Find("B")->Get<Animator>()->Play("enlarge"); }, true},
    {"ItsCoverShrinksToNothing",
     [](Element* canvas, int& clicks) {
         MakeButton(canvas, "B", clicks);
         MakeCover(canvas)->Add<Animator>("visible");
     },
     [](World& w, int&) { w.Find("Cover")->Get<Animator>()->Play("not-visible"); }, true},
    {"SomethingHiddenElsewhere",
     [](Element* canvas, int& clicks) {
         MakeButton(canvas, "B", clicks);
         Element* corner = canvas->CreateChild("Corner");
         corner->rect = RectTransform::At({0, 0}, {60, 60}, {100, 100});
         corner->Add<Image>();
     },
     [](World& w, int&) { w.Find("Corner")->SetActive(false); }, false},
    {"AnotherButtonShownElsewhere",
     [](Element* canvas, int& clicks) {
         MakeButton(canvas, "B", clicks);
         Element* corner = canvas->CreateChild("Corner");
         corner->rect = RectTransform::At({0, 0}, {60, 60}, {100, 100});
         corner->Add<Button>();
         corner->SetActive(false);
     },
     [](World& w, int&) { w.Find("Corner")->SetActive(true); }, false},
};

class TapGuard : public ::testing::TestWithParam<GuardCase> {
protected:
    void SetUp() override {
        ASSERT_FALSE(env.world().animations().LoadJson(kStates));
        env.StartScene([&](Element* canvas) { GetParam().build(canvas, clicks); });
        env.driver.Advance(1);
    }
    void Swap() { GetParam().swap(env.world(), clicks); }
    EngineHost env;
    int clicks = 0;
};
}  // namespace

// Two frames: a button that pops in from nothing is out of reach in the first.
TEST_P(TapGuard, AFreshTapIsTakenAsSoonAsTheButtonShows) {
    Swap();
    env.driver.Advance(2.0 / 60);
    env.driver.TapAt(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_P(TapGuard, ABurstThatBeganBeforeTheSwapNeverPressesWhatItShowed) {
    env.driver.TapAt(kCentre);
    Swap();
    const int before = clicks;
    // Each tap 0.45 s after the last, in the same spot: one burst, however long it goes on.
    for (int i = 0; i < 4; ++i) {
        env.driver.Advance(0.45);
        env.driver.TapAt(kCentre + Vec2{i % 2 ? 30.f : -30.f, 20});
    }
    EXPECT_EQ(clicks - before, GetParam().swapsB ? 0 : 4);
    env.driver.Advance(InputSystem::kBurstSeconds);
    env.driver.TapAt(kCentre);
    EXPECT_EQ(clicks - before, GetParam().swapsB ? 1 : 5) << "a tap after a pause begins a burst of its own";
}

TEST_P(TapGuard, ATapAFingerAwayFromTheLastBeginsItsOwnBurst) {
    env.driver.TapAt({kCentre.x, kCentre.y + InputSystem::kFingerWidth + 60});
    Swap();
    env.driver.Advance(2.0 / 60);
    env.driver.TapAt(kCentre);
    EXPECT_EQ(clicks, 1);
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
    env.driver.Advance(0.1);
    env.driver.TapAt(kCentre);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the new button took a press of the burst";
    EXPECT_FALSE(input.AcceptsPressesNow(env.world().Find("B"))) << "the focus and the drivers ask the same rule";
    env.driver.Advance(InputSystem::kBurstSeconds);
    EXPECT_TRUE(input.AcceptsPressesNow(env.world().Find("B")));
}

// The desktop and browser loops rest while nothing moves, and their frame clock stands still: the
// rule runs on the real clock the host gives, and on the times its events carry.
TEST(TapGuardBurst, RunsOnTheHostsRealClockNotTheRestingFrameClock) {
    EngineHost env;
    int clicks = 0;
    double real = 100;
    env.world().time().SetRealClock([&real] { return real; });
    env.StartScene([&](Element* canvas) { HiddenButton(canvas, clicks); });
    env.world().Find("B")->SetActive(true);  // a screen that appears without animation
    auto& input = env.world().input();

    // A tap that happened before the button showed, handled only afterwards, was not aimed at it.
    input.QueuePointerDown(kCentre, 0.01);
    input.QueuePointerUp(kCentre);
    env.driver.Step();
    EXPECT_EQ(clicks, 0);

    // Much later on the real clock, with the frame clock where it was: one tap closes it.
    real += 3;
    input.QueuePointerDown(kCentre);
    input.QueuePointerUp(kCentre);
    env.driver.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(TapGuardBurst, APausedGameStillTakesTaps) {
    EngineHost env;
    int clicks = 0;
    env.StartScene([&](Element* canvas) { HiddenButton(canvas, clicks); });
    env.driver.Advance(1);
    env.world().time().SetTimeScale(0);
    env.world().Find("B")->SetActive(true);
    env.driver.Step();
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
