/*
 * Checks how far wheel turns scroll a view and which view they reach. Each turn is queued as input
 * at a canvas position and handled by one host step, and the content's anchored y then shows the
 * result. An offset of 0 shows the top of the content, and larger values move it up to show what
 * is further down.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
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
            // Anchored and pivoted at the view's top edge, so y = 0 lines up the two tops and y is
            // directly the distance scrolled.
            content->rect.anchorMin = {0, 1};
            content->rect.anchorMax = {1, 1};
            content->rect.pivot = {0.5f, 1};
            content->rect.sizeDelta = {0, 1000};
            Element* inside = content->CreateChild("Row");
            inside->rect = RectTransform::At({0.5f, 1}, {0, -50}, {400, 80});
            inside->Add<Image>();
            inside->Add<Button>();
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
    // Read from the layout itself, so it shows what the content really does.
    float Offset() const { return content->rect.anchoredPosition.y; }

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

}  // namespace
