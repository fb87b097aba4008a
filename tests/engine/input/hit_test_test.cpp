/*
 * Checks which element a tap or drag reaches, and that the back key shows for a single frame. The
 * tests build a scene inside StartScene, feed it through the driver or the input queue, and read
 * the outcome from HitTest, a click counter or a recording component. Queued events take effect
 * when the host steps a frame. A zero offset from the {.5, .5} anchor lands at {360, 640}, so the
 * scenes stack their elements there.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/engine_host.h"

using namespace engine;
using testing_support::EngineHost;

namespace {
struct Clicks {
    int count = 0;
};

// The listener keeps a reference to the caller's counter, so the counter has to live as long as
// the button can be clicked.
Button* MakeButton(Element* parent, const std::string& name, Vec2 pos, Clicks& clicks) {
    Element* e = parent->CreateChild(name);
    e->rect = RectTransform::At({.5f, .5f}, pos, {200, 100});
    e->Add<Image>();
    auto* b = e->Add<Button>();
    b->AddListener([&clicks] { ++clicks.count; });
    return b;
}

struct DragProbe : Component, IDragHandler {
    std::vector<Vec2> deltas;
    int begins = 0, ends = 0;
    void OnBeginDrag(const PointerEvent&) override { ++begins; }
    void OnDrag(const PointerEvent& e) override { deltas.push_back(e.delta); }
    void OnEndDrag(const PointerEvent&) override { ++ends; }
};
}  // namespace

class HitTest : public ::testing::Test {
protected:
    EngineHost env;
    Clicks clicks;
};

// Tap returns true although the overlay takes the click, so only the counter tells whether the
// button was pressed.
TEST_F(HitTest, AFullScreenTransparentOverlaySwallowsTapsMeantForAButtonBelow) {
    env.StartScene([&](Element* canvas) {
        MakeButton(canvas, "StartButton", {0, 0}, clicks);
        Element* overlay = canvas->CreateChild("Overlay");
        overlay->rect = RectTransform::Stretch();
        overlay->Add<Image>()->color = Color::Clear();
    });
    ASSERT_TRUE(env.driver.Tap("StartButton"));
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(env.world().input().HitTest({360, 640})->name(), "Overlay");
    env.world().Find("Overlay")->SetActive(false);
    env.driver.Advance(InputSystem::kBurstSeconds);  // not the same burst as the tap on the overlay
    ASSERT_TRUE(env.driver.Tap("StartButton"));
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(HitTest, ButtonClicksOnlyOnDownAndUpOverItWhileInteractable) {
    Button* b = nullptr;
    env.StartScene([&](Element* canvas) { b = MakeButton(canvas, "B", {0, 0}, clicks); });
    auto& input = env.world().input();
    input.QueuePointerDown({360, 640});
    // The button spans x 260 to 460 and y 590 to 690, so this release is outside it.
    input.QueuePointerUp({700, 50});  // released elsewhere
    env.host.Step();
    EXPECT_EQ(clicks.count, 0);
    b->SetInteractable(false);
    env.driver.Tap("B");
    EXPECT_EQ(clicks.count, 0);
    b->SetInteractable(true);
    env.driver.Tap("B");
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(HitTest, ShrunkOrInactiveElementsAndTheirChildrenTakeNoHit) {
    Element* holder = nullptr;
    env.StartScene([&](Element* canvas) {
        Element* back = canvas->CreateChild("Back");
        back->rect = RectTransform::Stretch();
        back->Add<Image>();
        holder = canvas->CreateChild("Holder");
        holder->rect = RectTransform::At({.5f, .5f}, {0, 0}, {300, 300});
        // Holder has no Image and can't take the hit itself: when Child drops out, the point falls
        // through to Back.
        MakeButton(holder, "Child", {0, 0}, clicks);
    });
    EXPECT_EQ(env.world().input().HitTest({360, 640})->name(), "Child");
    holder->animScale = {0, 0};
    EXPECT_EQ(env.world().input().HitTest({360, 640})->name(), "Back");
    holder->animScale = {1, 1};
    holder->alpha = 0;  // alpha never matters
    EXPECT_EQ(env.world().input().HitTest({360, 640})->name(), "Child");
    holder->SetActive(false);
    EXPECT_EQ(env.world().input().HitTest({360, 640})->name(), "Back");
}

TEST_F(HitTest, EventsGoToTheNearestHandlerUpTheTreeAndDragsStayWithTheirTarget) {
    DragProbe* probe = nullptr;
    env.StartScene([&](Element* canvas) {
        Element* card = canvas->CreateChild("Card");
        card->rect = RectTransform::At({.5f, .5f}, {0, 0}, {200, 200});
        card->Add<Image>();
        probe = card->Add<DragProbe>();
        Element* label = card->CreateChild("Label");
        label->rect = RectTransform::Stretch();
        // With raycastTarget set, the label is what the pointer hits. It has no drag handler, so
        // the events climb to the probe on Card.
        label->Add<Text>("drag me")->raycastTarget = true;
    });
    // Each of the 4 moves carries 400 / 4 = 100 across and -100 / 4 = -25 down the other axis.
    env.driver.DragAt({360, 640}, {360 + 400, 640 - 100}, 4);  // ends far outside the card
    ASSERT_EQ(probe->deltas.size(), 4u);
    for (Vec2 d : probe->deltas) EXPECT_EQ(d, (Vec2{100, -25}));
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->ends, 1);
}

TEST_F(HitTest, EachQueuedEventIsHitTestedOnItsOwnSoACoverShownByTheFirstMeetsTheSecond) {
    env.StartScene([&](Element* canvas) {
        Element* cover = canvas->CreateChild("Cover");
        Button* first = MakeButton(canvas, "First", {0, 0}, clicks);
        // Cover was created before the button, so it has to be moved last to lie over it once
        // shown.
        cover->SetAsLastSibling();
        cover->rect = RectTransform::Stretch();
        cover->Add<Image>()->color = Color::Clear();
        cover->SetActive(false);
        first->AddListener([cover] { cover->SetActive(true); });
    });
    auto& input = env.world().input();
    for (int i = 0; i < 2; ++i) {
        input.QueuePointerDown({360, 640});
        input.QueuePointerUp({360, 640});
    }
    // All four events are handled in this one step. The first tap counts and shows Cover, so the
    // second has to find Cover and the count stays 1.
    env.host.Step();
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(HitTest, LaterCanvasLayersAreOnTop) {
    env.StartScene([&](Element* canvas) {
        MakeButton(canvas, "SceneButton", {0, 0}, clicks);
        Element* overlay = canvas->world().Create("Overlay");
        overlay->Add<Canvas>(10);
        Element* banner = overlay->CreateChild("Banner");
        // At 50 high the banner spans y 615 to 665, across the middle of the button's 590 to 690.
        banner->rect = RectTransform::At({.5f, .5f}, {0, 0}, {720, 50});
        banner->Add<Image>();
    });
    env.driver.Tap("SceneButton");
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(env.world().input().HitTest({360, 640})->name(), "Banner");
}

TEST_F(HitTest, BackKeyIsDownForOneFrame) {
    struct BackProbe : Component {
        int seen = 0;
        // Counts frames instead of setting a flag, so a key still down in a second frame would
        // give 2.
        void Update() override { seen += world().input().GetBackKeyDown() ? 1 : 0; }
    };
    BackProbe* probe = nullptr;
    env.StartScene([&](Element* canvas) { probe = canvas->Add<BackProbe>(); });
    env.driver.Back();
    env.host.Advance(0.1);
    EXPECT_EQ(probe->seen, 1);
}
