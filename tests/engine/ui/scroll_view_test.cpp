#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/engine_host.h"

using namespace engine;

namespace {

// A view 400 units high at the canvas centre over content 1000 high (so 600 of scroll), with a
// button in the content's top row and a button outside the view.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.StartScene([&](Element* canvas) {
            Element* viewElement = canvas->CreateChild("View");
            viewElement->rect = RectTransform::At({0.5f, 0.5f}, {0, 0}, {600, 400});
            viewElement->Add<Image>()->raycastTarget = true;
            content = viewElement->CreateChild("Content");
            content->rect.anchorMin = {0, 1};
            content->rect.anchorMax = {1, 1};
            content->rect.pivot = {0.5f, 1};
            content->rect.sizeDelta = {0, 1000};
            // A button every 100 units down the content: "Row" at the top, then Row1 … Row9.
            for (int i = 0; i < 10; ++i) {
                Element* row = content->CreateChild(i == 0 ? "Row" : "Row" + std::to_string(i));
                row->rect = RectTransform::At({0.5f, 1}, {0, -50.f - 100.f * i}, {400, 80});
                row->Add<Image>();
                row->Add<Button>()->AddListener([this] { ++rowClicks; });
            }
            Element* outside = canvas->CreateChild("Outside");
            outside->rect = RectTransform::At({0.5f, 0}, {0, 100}, {200, 100});
            outside->Add<Image>();
            outside->Add<Button>();
            view = viewElement->Add<ScrollView>();
        });
    }
    void Wheel(Vec2 at, float notches) {
        env.world().input().QueueScroll(at, {0, notches});
        env.host.Step();
    }
    float Offset() const { return content->rect.anchoredPosition.y; }
    // A finger down at `at`, moved by `step` a frame for `frames` frames, resting `rest` seconds,
    // then lifted.
    void Swipe(Vec2 at, Vec2 step, int frames, double rest = 0) {
        auto& input = env.world().input();
        input.QueuePointerDown(at);
        env.host.Step();
        for (int i = 1; i <= frames; ++i) {
            input.QueuePointerMove(at + step * static_cast<float>(i));
            env.host.Step();
        }
        if (rest > 0) env.driver.Advance(rest);
        input.QueuePointerUp(at + step * static_cast<float>(frames));
        env.host.Step();
    }
    // Steps frames until the fling stops (at most `seconds`); the offsets after each frame.
    std::vector<float> RunFling(double seconds = 5) {
        std::vector<float> offsets;
        for (int i = 0; i < static_cast<int>(seconds * 60) && view->flingSpeed() != 0; ++i) {
            env.host.Step();
            offsets.push_back(Offset());
        }
        return offsets;
    }
    int rowClicks = 0;

    testing_support::EngineHost env;
    Element* content = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, TheWheelMovesTheContentByStepsWithinItsRange) {
    ASSERT_FLOAT_EQ(view->ScrollRange(), 600);
    struct Case {
        const char* name;
        // One notch is 120 units and a negative turn scrolls down: 300 - 120 = 180. Results are
        // clamped to the range from 0 to 600, so 500 + 360 gives 600 and 100 - 480 gives 0.
        float from, notches, to;
    } cases[] = {
        {"one notch towards the user goes down one step", 0, -1, 120},
        {"a fractional trackpad turn moves part of a step", 0, -0.5f, 60},
        {"a notch away from the user goes back up", 300, 1, 180},
        {"down stops at the bottom", 500, -3, 600},
        {"up stops at the top", 100, 4, 0},
    };
    for (const auto& c : cases) {
        // Set directly, so each row starts from its own offset and not from where the last one
        // ended.
        content->rect.anchoredPosition.y = c.from;
        Wheel({360, 640}, c.notches);
        EXPECT_FLOAT_EQ(Offset(), c.to) << c.name;
    }
}

TEST_F(ScrollViewTest, TheWheelReachesTheViewThroughTheButtonsInItAndOnlyOverIt) {
    // The view's top edge is at 640 + 200, and the row's centre is 50 below it while the content
    // is unscrolled.
    Wheel({360, 640 + 200 - 50}, -1);  // over the button in the top row
    EXPECT_FLOAT_EQ(Offset(), 120) << "a button in the list must not swallow the wheel";
    // The view covers y from 440 to 840, so this point is well below it. The offset must stay at
    // the 120 reached above.
    Wheel({360, 100}, -1);  // over the button outside the view
    EXPECT_FLOAT_EQ(Offset(), 120);
    Wheel({20, 20}, -1);  // over nothing
    EXPECT_FLOAT_EQ(Offset(), 120);
}

TEST_F(ScrollViewTest, AFlickFlingsTheContentOnSlowingToAStopAndKeepsTheLoopAwakeMeanwhile) {
    Swipe({360, 640}, {0, 20}, 5);  // 20 units a frame: 1200 units a second, lifted still moving
    const float lifted = 100;  // where the finger left it; the fling moves it on in the same frame
    ASSERT_GT(Offset(), lifted) << "the content stopped dead when the finger lifted";
    ASSERT_GT(view->flingSpeed(), 0);
    EXPECT_TRUE(env.world().HasPendingWork()) << "a resting loop would sleep through the fling";
    std::vector<float> offsets = RunFling();
    ASSERT_GT(offsets.size(), 2u);
    EXPECT_EQ(view->flingSpeed(), 0) << "the fling never stopped";
    float last = lifted, lastStep = 1e9f;
    for (float o : offsets) {
        EXPECT_GE(o, last) << "the fling turned back";
        EXPECT_LE(o - last, lastStep + 1e-3f) << "the fling sped up";
        lastStep = o - last, last = o;
    }
    // About the release speed times the time constant, and within the range.
    EXPECT_NEAR(Offset() - lifted, 1200 * ScrollView::kFlingTimeConstant, 120);
    EXPECT_FALSE(env.world().HasPendingWork()) << "the loop is kept awake after the fling";
}

TEST_F(ScrollViewTest, AFlingEndsAtTheEndsOfTheContentAndOnlyWhenTheFingerMovedAsItLifted) {
    struct Case {
        const char* name;
        float from;
        Vec2 step;  // a frame
        int frames;
        double rest;  // seconds the finger rests before it lifts
        float expected;  // the offset once at rest
    } cases[] = {
        {"a hard flick down the list flies on and stops at its bottom", 300, {0, 40}, 5, 0, 600},
        {"a hard flick up the list flies on and stops at its top", 300, {0, -40}, 5, 0, 0},
        {"a finger that rests before it lifts flings nothing", 100, {0, 30}, 5, 0.2, 250},
        {"a slow drag, a unit a frame, flings nothing", 100, {0, 1}, 15, 0, 115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content->rect.anchoredPosition.y = c.from;
        Swipe({360, 640}, c.step, c.frames, c.rest);
        RunFling();
        EXPECT_FLOAT_EQ(Offset(), c.expected);
        EXPECT_EQ(view->flingSpeed(), 0);
        env.driver.Advance(1);
    }
    EXPECT_EQ(rowClicks, 0) << "a swipe pressed a row";
}

TEST_F(ScrollViewTest, AFingerOnAFlingingListCatchesItAndPressesNothingThere) {
    content->rect.anchoredPosition.y = 500;
    Swipe({360, 500}, {0, -20}, 4);  // towards the top, so the rows come back into view
    env.driver.Advance(0.2);
    ASSERT_NE(view->flingSpeed(), 0) << "the fling ended before the catch";
    const Vec2 row = ComputeFrame(env.world().Find("Row3")).CanvasRect().Center();
    ASSERT_EQ(env.world().input().HitTest(row)->name(), "Row3");
    auto& input = env.world().input();
    input.QueuePointerDown(row);
    input.QueuePointerUp(row);
    env.host.Step();
    const float caught = Offset();
    EXPECT_EQ(view->flingSpeed(), 0);
    env.driver.Advance(0.5);
    EXPECT_FLOAT_EQ(Offset(), caught) << "the list moved on after the catch";
    EXPECT_EQ(rowClicks, 0) << "the catching touch pressed the row under it";
    // The list at rest: the next tap presses.
    const Vec2 still = ComputeFrame(env.world().Find("Row3")).CanvasRect().Center();
    input.QueuePointerDown(still);
    input.QueuePointerUp(still);
    env.host.Step();
    EXPECT_EQ(rowClicks, 1);
}

}  // namespace
