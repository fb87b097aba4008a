#include <gtest/gtest.h>

#include "engine/hosts/sdl/letterbox.h"

using namespace engine;

TEST(LetterboxTest, FitsTheCanvasCentredWithBarsWhereTheShapeDiffers) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    } cases[] = {
        {450, 800, 0.625f, 0, 0},     // the default window: same shape, no bars
        {720, 1280, 1, 0, 0},
        {800, 800, 0.625f, 175, 0},   // square: bars left and right
        {720, 1600, 1, 0, 160},       // tall phone: bars top and bottom
        {1440, 2560, 2, 0, 0},        // high density
    };
    for (const auto& c : cases) {
        Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.w << "x" << c.h;
    }
}

TEST(LetterboxTest, ScreenAndCanvasPointsMapBothWaysWithYFlipped) {
    Letterbox box = Letterbox::Fit(800, 800);  // scale 0.625, 175 px bars at the sides
    EXPECT_EQ(box.ToCanvas({175, 800}), (Vec2{0, 0})) << "bottom-left of the canvas";
    EXPECT_EQ(box.ToCanvas({625, 0}), (Vec2{720, 1280})) << "top-right of the canvas";
    Vec2 inBar = box.ToCanvas({100, 400});
    EXPECT_LT(inBar.x, 0) << "a point in the left bar lies left of the canvas";
    Rect r = box.ToScreen({0, 0, 720, 128});  // the bottom tenth
    EXPECT_EQ(r, (Rect{175, 720, 450, 80}));
}
