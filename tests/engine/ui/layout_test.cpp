/*
 * Checks where UI elements land on the canvas, comparing computed rectangles with ones worked out
 * by hand. Two tests pass a hand-made parent frame straight to LayoutChild and need no scene. The
 * other two build a scene in an EngineHost, call ApplyLayoutGroups so that list and grid groups
 * place their children, and only then read the results through ComputeFrame. Coordinates grow
 * upwards throughout, so a rectangle's y is its bottom edge and rows further down a list have
 * smaller values.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/core/rect_transform.h"
#include "tests/support/engine_host.h"

using namespace engine;

namespace {
struct LayoutCase {
    const char* name;
    RectTransform rt;
    Rect expected;  // canvas rectangle inside a parent at (100, 200) sized 400 x 300
};

RectTransform Make(Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size, Vec2 scale = {1, 1}) {
    RectTransform r;
    r.anchorMin = aMin, r.anchorMax = aMax, r.pivot = pivot, r.anchoredPosition = pos, r.sizeDelta = size;
    r.localScale = scale;
    return r;
}
}  // namespace

TEST(LayoutTest, AnchorsPivotPositionSizeAndScale) {
    LayoutFrame parent;
    parent.local = {0, 0, 400, 300};
    // Scale 1 and an offset of (100, 200), so each expected rectangle is the local one moved by
    // that much. The centred case has its pivot at (200, 150) in the parent; half of 100 x 50 off
    // that gives (150, 125), and the offset makes it (250, 325).
    parent.toCanvas = {{1, 1}, {100, 200}};
    const LayoutCase cases[] = {
        {"centred fixed size", Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}), {250, 325, 100, 50}},
        {"stretched with margins", Make({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}), {110, 220, 380, 260}},
        {"top-left anchor, top-left pivot", Make({0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 20}), {110, 470, 50, 20}},
        {"pivot at the right edge", Make({.5f, .5f}, {.5f, .5f}, {1, .5f}, {0, 0}, {100, 50}), {200, 325, 100, 50}},
        {"horizontal stretch, bottom", Make({0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 60}), {100, 230, 400, 60}},
        {"scaled about the pivot", Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {2, 0.5f}),
         {200, 337.5f, 200, 25}},
        {"scaled about a corner pivot", Make({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {2, 2}), {100, 200, 200, 100}},
    };
    for (const auto& c : cases) {
        Rect got = LayoutChild(parent, c.rt).CanvasRect();
        EXPECT_EQ(got, c.expected) << c.name << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
}

TEST(LayoutTest, AnimatedOffsetAndScaleApplyOnTopOfTheLayout) {
    LayoutFrame parent;
    parent.local = {0, 0, 400, 300};
    RectTransform rt = Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100});
    // The offset moves the pivot from the parent's centre (200, 150) to (210, 130). The scale
    // halves 100 x 100 around that point, so the corner is 25 less on both axes: (185, 105).
    Rect r = LayoutChild(parent, rt, {10, -20}, {0.5f, 0.5f}).CanvasRect();
    EXPECT_EQ(r, (Rect{185, 105, 50, 50}));
    // A child inherits the scale: a scale of 0 anywhere above makes it vanish.
    LayoutFrame shrunk = LayoutChild(parent, rt, {0, 0}, {0, 0});
    // The child's own scale is 1; the zero comes only from the frame above it.
    EXPECT_FALSE(LayoutChild(shrunk, rt).toCanvas.Invertible());
}

TEST(LayoutTest, LayoutGroupsArrangeActiveChildrenInOrder) {
    testing_support::EngineHost env;
    Element *list = nullptr, *grid = nullptr;
    env.StartScene([&](Element* canvas) {
        list = canvas->CreateChild("List");
        list->rect = RectTransform::At({.5f, .5f}, {0, 0}, {400, 600});
        auto* v = list->Add<VerticalLayoutGroup>();
        v->spacing = 10;
        v->padding.top = 5;
        for (const char* n : {"A", "Hidden", "B"}) {
            Element* e = list->CreateChild(n);
            e->rect.sizeDelta = {200, 50};
        }
        list->Find("Hidden")->SetActive(false);
        grid = canvas->CreateChild("Grid");
        grid->rect = RectTransform::At({.5f, .5f}, {0, 0}, {400, 400});
        auto* g = grid->Add<GridLayoutGroup>();
        g->cellSize = {100, 100};
        g->spacing = {10, 10};
        g->columns = 3;
        for (int i = 0; i < 4; ++i) grid->CreateChild("Cell" + std::to_string(i));
    });
    // The groups must run before any frame is read, since the children were created without
    // positions of their own.
    ApplyLayoutGroups(env.world());
    // The list's top edge is at 640 + 300 = 940.
    EXPECT_EQ(ComputeFrame(list->Find("A")).CanvasRect(), (Rect{260, 885, 200, 50}));
    // A spans 935 down to 885 after the top padding of 5. A gap of 10 puts B's top at 875 and its
    // bottom at 825; if the hidden child kept its slot, B would be 60 lower.
    EXPECT_EQ(ComputeFrame(list->Find("B")).CanvasRect(), (Rect{260, 825, 200, 50})) << "the hidden child takes no room";
    // Grid 3 columns wide (320 units) centred at 360; its top at 840.
    EXPECT_EQ(ComputeFrame(grid->Find("Cell0")).CanvasRect(), (Rect{200, 740, 100, 100}));
    EXPECT_EQ(ComputeFrame(grid->Find("Cell2")).CanvasRect(), (Rect{420, 740, 100, 100}));
    // The fourth cell wraps to a new row: back to x 200, and down by a cell plus a gap, 740 - 110
    // = 630.
    EXPECT_EQ(ComputeFrame(grid->Find("Cell3")).CanvasRect(), (Rect{200, 630, 100, 100}));
}

TEST(LayoutTest, StretchedListChildrenFillThePaddedWidthWhateverTheirPivot) {
    struct Case {
        const char* name;
        float pivotX;
    } cases[] = {{"left pivot", 0}, {"centre pivot", 0.5f}, {"right pivot", 1}};
    for (const Case& c : cases) {
        testing_support::EngineHost env;
        Element* list = nullptr;
        env.StartScene([&](Element* canvas) {
            list = canvas->CreateChild("List");
            list->rect = RectTransform::At({.5f, .5f}, {0, 0}, {400, 600});  // x from 160 to 560
            auto* v = list->Add<VerticalLayoutGroup>();
            v->stretchWidth = true;
            v->padding.left = 10;
            v->padding.right = 30;
            Element* row = list->CreateChild("Row");
            // A width of 0 here means the final width can come only from the group's stretching.
            row->rect.sizeDelta = {0, 50};
            row->rect.pivot = {c.pivotX, 0.5f};
        });
        ApplyLayoutGroups(env.world());
        Rect got = ComputeFrame(list->Find("Row")).CanvasRect();
        // The left edge is 160 + 10 = 170 and the right one 560 - 30 = 530, which leaves 360. The
        // pivot must change neither.
        EXPECT_EQ(got.x, 170) << c.name << ": left edge";
        EXPECT_EQ(got.w, 360) << c.name << ": width";
    }
}
