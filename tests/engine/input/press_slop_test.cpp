// The press slop: a press whose pointer strays further than a few points from where it went down
// is no press, and a list around the button takes the pointer from there.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/support/engine_host.h"

using namespace engine;

namespace {

struct DragProbe : Component, IDragHandler {
    std::vector<Vec2> deltas;
    int begins = 0, ends = 0;
    void OnBeginDrag(const PointerEvent&) override { ++begins; }
    void OnDrag(const PointerEvent& e) override { deltas.push_back(e.delta); }
    void OnEndDrag(const PointerEvent&) override { ++ends; }
};

// A button at the canvas centre, 300 x 200, inside a full-screen element that takes drags.
class PressSlop : public ::testing::Test {
protected:
    void SetUp() override {
        env.StartScene([&](Element* canvas) {
            Element* list = canvas->CreateChild("List");
            list->rect = RectTransform::Stretch();
            list->Add<Image>()->raycastTarget = true;
            Element* e = list->CreateChild("Button");
            e->rect = RectTransform::At({0.5f, 0.5f}, {0, 0}, {300, 200});
            e->Add<Image>();
            button = e->Add<Button>();
            button->AddListener([this] { ++clicks; });
            probe = list->Add<DragProbe>();
        });
    }
    // Down at the centre, through `path` (offsets from it, a frame each), up at the last point.
    void Press(const std::vector<Vec2>& path) {
        auto& input = env.world().input();
        const Vec2 c{360, 640};
        input.QueuePointerDown(c);
        env.host.Step();
        for (Vec2 d : path) {
            input.QueuePointerMove(c + d);
            env.host.Step();
        }
        input.QueuePointerUp(path.empty() ? c : c + path.back());
        env.host.Step();
    }

    testing_support::EngineHost env;
    Button* button = nullptr;
    DragProbe* probe = nullptr;
    int clicks = 0;
};

TEST_F(PressSlop, APressThatStraysPastTheSlopIsNoPressWhereverItEnds) {
    struct Case {
        const char* name;
        float unitsPerPoint;  // the screen's scale: canvas units a point
        std::vector<Vec2> path;
        bool clicks;
    } cases[] = {
        {"still", 1, {}, true},
        {"a finger's tremor inside the slop", 1, {{4, 3}, {6, 7}}, true},
        {"just past the slop", 1, {{11, 0}}, false},
        {"out past the slop and back to where it went down", 1, {{0, 30}, {0, 0}}, false},
        {"a long way, still on the button", 1, {{120, 0}}, false},
        // On a phone 390 points wide the canvas spans 1.85 units a point: 15 units is 8 points.
        {"8 points on a phone", 720.f / 390, {{15, 0}}, true},
        {"11 points on a phone", 720.f / 390, {{0, -20}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.world().input().SetCanvasUnitsPerPoint(c.unitsPerPoint);
        clicks = 0;
        Press(c.path);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(button->currentState(), SelectionState::Normal) << "the button still looks pressed";
        env.driver.Advance(InputSystem::kBurstSeconds);  // each press its own burst
    }
}

TEST_F(PressSlop, TheListTakesThePointerPastTheSlopWithTheWholeMovementAndTheButtonLetsGo) {
    auto& input = env.world().input();
    input.QueuePointerDown({360, 640});
    env.host.Step();
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    input.QueuePointerMove({360, 646});
    env.host.Step();
    EXPECT_EQ(probe->begins, 0) << "inside the slop nothing is dragged";
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    input.QueuePointerMove({360, 655});
    env.host.Step();
    ASSERT_EQ(probe->begins, 1);
    ASSERT_EQ(probe->deltas.size(), 1u);
    EXPECT_EQ(probe->deltas[0], (Vec2{0, 15})) << "the first drag carries what the slop held back";
    EXPECT_EQ(button->currentState(), SelectionState::Normal) << "the button lets go once the list has the finger";
    input.QueuePointerMove({360, 700});
    env.host.Step();
    input.QueuePointerUp({360, 640});  // back over the button
    env.host.Step();
    EXPECT_EQ(probe->deltas, (std::vector<Vec2>{{0, 15}, {0, 45}, {0, -60}}));
    EXPECT_EQ(probe->ends, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
