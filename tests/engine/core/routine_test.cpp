/*
 * Runs coroutine routines and delayed calls on a test host and checks in which frame their steps
 * land and what stops them. A probe behaviour writes labels with the current frame number into a
 * log, the host is advanced by simulated seconds, and logged frames are compared with the frame at
 * the start. The routine tests get a fresh scene with the probe on a child of a parent element, so
 * a test can deactivate either the ancestor or the element itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "tests/support/engine_host.h"

using namespace engine;
using testing_support::EngineHost;

namespace {
struct Timeline : Behaviour {
    std::vector<std::pair<std::string, int64_t>> log;  // what happened in which frame
    void Mark(const std::string& what) { log.emplace_back(what, world().time().frameCount()); }

    // The label is taken by value so that it lives in the coroutine's own frame: a reference to
    // the caller's temporary string would dangle once the wait suspends.
    Routine WaitThenMark(double seconds, std::string what) {
        co_await Wait(seconds);
        Mark(what);
    }
    Routine Inner() {
        Mark("inner-start");
        co_await Wait(0.1);
        Mark("inner-end");
    }
    Routine Outer() {
        Mark("outer-start");
        co_await Inner();
        Mark("outer-after-inner");
        co_await Wait(0.1);
        Mark("outer-end");
    }
    // The loop has no end of its own, so a log that stops growing proves that the routine was
    // stopped from outside.
    Routine Ticker() {
        for (int i = 0;; ++i) {
            Mark("tick" + std::to_string(i));
            co_await Wait(0.05);
        }
    }
    Routine HideSelfThenContinue() {
        Mark("before-hide");
        element()->SetActive(false);
        Mark("after-hide");  // the step in progress finishes
        co_await Wait(0.1);
        Mark("never");
    }
};

// Gives the frame of the first entry with this label, or -1 if it was not logged; a label logged
// twice hides its later frame.
int64_t FrameOf(const Timeline& t, const std::string& what) {
    for (auto& [w, f] : t.log)
        if (w == what) return f;
    return -1;
}
}  // namespace

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.StartScene([&](Element* canvas) {
            parent = canvas->CreateChild("Parent");
            timeline = parent->CreateChild("Timeline")->Add<Timeline>();
        });
    }
    EngineHost env;
    Element* parent = nullptr;
    Timeline* timeline = nullptr;
};

TEST_F(RoutineTest, WaitEndsOnTheFirstFrameAtOrPastItsTime) {
    const int64_t start = env.world().time().frameCount();
    timeline->StartRoutine(timeline->WaitThenMark(0.5, "half"));
    timeline->StartRoutine(timeline->WaitThenMark(0.65, "sixty-five"));
    timeline->StartRoutine(timeline->WaitThenMark(0, "zero"));
    env.host.Advance(1.0);
    EXPECT_EQ(FrameOf(*timeline, "half") - start, 30);
    // The expected counts put 60 frames in a second: 0.5 s is 30 frames and 0.65 s is 39. The
    // routines run side by side, so one long advance serves the three waits.
    EXPECT_EQ(FrameOf(*timeline, "sixty-five") - start, 39);
    EXPECT_EQ(FrameOf(*timeline, "zero") - start, 1) << "a wait never ends in the frame it began";
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideAndTheWaiterGoesOnInTheSameFrame) {
    const int64_t start = env.world().time().frameCount();
    timeline->StartRoutine(timeline->Outer());
    EXPECT_EQ(FrameOf(*timeline, "outer-start"), start) << "the first step runs at once";
    EXPECT_EQ(FrameOf(*timeline, "inner-start"), start);
    env.host.Advance(0.5);
    EXPECT_EQ(FrameOf(*timeline, "inner-end") - start, 6);
    EXPECT_EQ(FrameOf(*timeline, "outer-after-inner"), FrameOf(*timeline, "inner-end"));
    // Two waits of 0.1 s, 6 frames each, make 12: handing control back from the inner routine to
    // the outer one costs no extra frame.
    EXPECT_EQ(FrameOf(*timeline, "outer-end") - start, 12);
}

TEST_F(RoutineTest, DeactivatingAnAncestorStopsRoutinesAtOnceEvenIfShownAgain) {
    RoutineId id = timeline->StartRoutine(timeline->Ticker());
    env.host.Advance(0.1);
    size_t ticks = timeline->log.size();
    parent->SetActive(false);
    parent->SetActive(true);  // shown again in the same call: the routine stays stopped
    EXPECT_FALSE(timeline->IsRoutineRunning(id));
    env.host.Advance(0.5);
    EXPECT_EQ(timeline->log.size(), ticks);
}

TEST_F(RoutineTest, RoutineThatHidesItsOwnElementFinishesItsStep) {
    RoutineId id = timeline->StartRoutine(timeline->HideSelfThenContinue());
    EXPECT_EQ(FrameOf(*timeline, "after-hide"), FrameOf(*timeline, "before-hide"));
    EXPECT_FALSE(timeline->IsRoutineRunning(id));
    timeline->element()->SetActive(true);
    env.host.Advance(0.5);
    EXPECT_EQ(FrameOf(*timeline, "never"), -1);
}

TEST_F(RoutineTest, DestroyingTheElementEndsItsRoutines) {
    struct Counter : Behaviour {
        // The count lives in the test, not in the component, so it can still be read after the
        // component is gone.
        int* ticks = nullptr;
        Routine Count() {
            for (;;) {
                ++*ticks;
                co_await Wait(0.05);
            }
        }
    };
    int ticks = 0;
    auto* counter = parent->CreateChild("Counter")->Add<Counter>();
    counter->ticks = &ticks;
    counter->StartRoutine(counter->Count());
    env.host.Advance(0.1);
    counter->element()->Destroy();
    env.host.Step();  // the destroy happens at the end of this frame
    // Taken after the step that carries out the destroy, since the routine may still tick during
    // that frame.
    const int atDestroy = ticks;
    env.host.Advance(0.5);
    EXPECT_EQ(ticks, atDestroy);
    EXPECT_EQ(env.world().Find("Counter"), nullptr);
}

TEST_F(RoutineTest, StartingOnAnInactiveElementIsRefused) {
    parent->SetActive(false);
    // Id 0 stands for a routine that was not started.
    EXPECT_EQ(timeline->StartRoutine(timeline->Ticker()), 0u);
    EXPECT_TRUE(Log::Contains("inactive"));
}

TEST(InvokeTest, DelayedCallsSurviveDeactivationAndDieWithTheirComponent) {
    EngineHost env;
    struct Caller : Behaviour {};
    Caller *a = nullptr, *b = nullptr;
    env.StartScene([&](Element* canvas) {
        a = canvas->CreateChild("A")->Add<Caller>();
        b = canvas->CreateChild("B")->Add<Caller>();
    });
    int aCalls = 0, bCalls = 0;
    double firedAt = -1;
    World& w = env.world();
    a->Invoke(0.5, [&] {
        ++aCalls;
        firedAt = w.time().time();
    });
    const double start = w.time().time();
    b->Invoke(0.5, [&] { ++bCalls; });
    // Unlike a routine, a delayed call outlives the deactivation of its element; destroying the
    // element, as for b, drops the call.
    a->element()->SetActive(false);
    b->element()->Destroy();
    env.host.Advance(1.0);
    EXPECT_EQ(aCalls, 1);
    EXPECT_NEAR(firedAt - start, 0.5, 1e-9);
    EXPECT_EQ(bCalls, 0);

    a->element()->SetActive(true);
    InvokeId id = a->Invoke(0.2, [&] { ++aCalls; });
    a->CancelInvoke(id);
    env.host.Advance(0.5);
    EXPECT_EQ(aCalls, 1);
}
