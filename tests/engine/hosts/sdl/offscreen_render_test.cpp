/*
 * Draws small element trees into a 720 x 1280 offscreen surface and checks the pixels read back,
 * along with the sizes of the renderer's texture caches. Each test builds its tree inside Start,
 * which first lays a black background, so black at a probe means nothing visible was drawn there.
 * Render draws a whole new frame and reads one canvas point with y upwards, while PixelAt reads
 * the last frame by surface row counted from the top. Several tests keep a pointer to an element
 * or image and change it between frames, so the order of changes and renders matters: the target
 * keeps its caches from one frame to the next.
 */
#include <gtest/gtest.h>

#include "engine/hosts/sdl/sdl_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/hosts/sdl/sdl_fixture.h"

using namespace engine;
using sdl_test::Near;

namespace {

Element* Box(Element* parent, const char* name, Rect canvasRect) {
    // Placed by its lower-left corner in the parent's space, anchored at the parent's lower left.
    Element* e = parent->CreateChild(name);
    e->rect.anchorMin = e->rect.anchorMax = {0, 0};
    e->rect.pivot = {0, 0};
    e->rect.anchoredPosition = {canvasRect.x, canvasRect.y};
    // Both anchors sit on the same point, so the parent's size adds nothing and sizeDelta is the
    // whole size.
    e->rect.sizeDelta = {canvasRect.w, canvasRect.h};
    return e;
}

// Without a picture the image is a flat rectangle of this colour; with one, the colour becomes its
// tint. The image is returned so that a caller can go on to set the picture and type.
Image* Fill(Element* e, Color c) {
    auto* img = e->Add<Image>();
    img->color = c;
    return img;
}

// A picture with a red frame `border` pixels wide around a white middle.
Picture FramedPicture(int size, int border) {
    Picture p = MakeSolidPicture(size, size, 0xFFFFFFFF);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (x < border || y < border || x >= size - border || y >= size - border) {
                // Four bytes a pixel, rows from the top. The cast comes first so that the whole
                // offset is computed as size_t. Clearing green and blue turns opaque white into
                // opaque red and leaves alpha at 255.
                uint8_t* px = &p->rgba[(static_cast<size_t>(y) * size + x) * 4];
                px[1] = px[2] = 0;
            }
    return p;
}

// SDL is opened once for the suite, but fonts, world and target are new for each test. The cache
// counts below rely on that: no texture from an earlier test is in them.
class OffscreenRenderTest : public sdl_test::RenderTest {};

TEST_F(OffscreenRenderTest, SameSceneGivesTheSamePixelsEveryTime) {
    Start([](Element* canvas) {
        // The alpha of 180 brings blending into the comparison, beside the text and the sliced
        // picture below.
        Fill(Box(canvas, "Panel", {100, 100, 300, 200}), Color::Bytes(30, 120, 200, 180));
        auto* t = Box(canvas, "Label", {50, 600, 600, 200})->Add<Text>("Repeatable <color=#FF8000>frames</color> please", 48);
        t->alignment = TextAnchor::MiddleCenter;
        auto* img = Fill(Box(canvas, "Picture", {400, 900, 200, 120}), Color::Bytes(255, 255, 0));
        img->picture = FramedPicture(32, 4);
        img->type = Image::Type::Sliced;
        img->border = {4, 4, 4, 4};
    });
    target->Render(env.world());
    std::string first = target->Pixels();
    // The first frame filled the target's caches and this one can draw from them, so the
    // comparison covers cached drawing against first-time drawing.
    target->Render(env.world());
    EXPECT_TRUE(first == target->Pixels()) << "a second frame of an unchanged scene differs";
    OffscreenTarget other(*fonts);
    other.Render(env.world());
    EXPECT_TRUE(first == other.Pixels()) << "a second target (fresh caches) draws different pixels";
}

TEST_F(OffscreenRenderTest, CanvasYGrowsUpwards) {
    Start([](Element* canvas) { Fill(Box(canvas, "Bottom", {0, 0, 720, 100}), Color::Bytes(0, 255, 0)); });
    target->Render(env.world());
    // PixelAt counts rows downwards: canvas y 0 to 100 is rows 1180 to 1279, so the bar must show
    // in the last row and the background in row 0.
    EXPECT_TRUE(Near(target->PixelAt(360, 1279), {0, 255, 0, 255})) << "bottom row of the surface";
    EXPECT_TRUE(Near(target->PixelAt(360, 0), {0, 0, 0, 255})) << "top row of the surface";
}

TEST_F(OffscreenRenderTest, PicturesAreTintedAndFadedByTheirColour) {
    Start([](Element* canvas) {
        Picture white = MakeSolidPicture(8, 8, 0xFFFFFFFF);
        Fill(Box(canvas, "Tinted", {0, 0, 200, 200}), Color::Bytes(255, 128, 0))->picture = white;
        Fill(Box(canvas, "Faded", {300, 0, 200, 200}), Color::Bytes(0, 0, 255, 128))->picture = white;
        // The group has no image of its own. Its child sits at the group's origin, so it covers
        // canvas y 400 to 600 and the probe at (100, 500) hits its middle. Green comes out as 255
        // * 0.5, about 128.
        Element* group = Box(canvas, "HalfGroup", {0, 400, 200, 200});
        group->alpha = 0.5f;
        Fill(Box(group, "Inside", {0, 0, 200, 200}), Color::Bytes(0, 255, 0))->picture = white;
    });
    EXPECT_TRUE(Near(Render({100, 100}), {255, 128, 0, 255})) << "tint multiplies a white picture";
    EXPECT_TRUE(Near(Render({400, 100}), {0, 0, 128, 255})) << "half alpha over black";
    EXPECT_TRUE(Near(Render({100, 500}), {0, 128, 0, 255})) << "a parent's alpha fades its children";
}

TEST_F(OffscreenRenderTest, RichTextRunsKeepTheirColours) {
    Text* text = nullptr;
    Start([&](Element* canvas) {
        text = Box(canvas, "Label", {40, 600, 640, 120})->Add<Text>("<color=#00FF00>MMMMM</color><color=#0000FF>MMMMM</color>", 60);
        text->alignment = TextAnchor::MiddleLeft;
        // Red occurs in neither run's tag, so any red pixel would show that a tag's colour had
        // been mixed with or replaced by the text's own.
        text->color = Color::Bytes(255, 0, 0);
    });
    // The measured width bounds the scan and gives the border between the runs: both are five of
    // the same letter, so the second starts at half the width.
    Vec2 size = measurer->Measure(text->text(), 60, FontStyle::Regular, 640, 1);
    target->Render(env.world());
    // Every lit pixel of the first run is green and of the second blue; none shows the text's red.
    int green = 0, blue = 0;
    // The label covers canvas y 600 to 720, which is surface rows 560 to 679.
    for (int y = 1280 - 720; y < 1280 - 600; ++y)
        for (int x = 40; x < 40 + static_cast<int>(size.x); ++x) {
            Rgba8 p = target->PixelAt(x, y);
            // Skips the background and the faint edges of glyphs, where too little colour is left
            // to tell the runs apart.
            if (p.r + p.g + p.b < 200) continue;
            ASSERT_LT(p.r, 40) << "red from the text's own colour at " << x << "," << y;
            // Leaves out 4 pixels on each side of the middle, where rounding or smoothed edges
            // could put one run's pixels in the other's half.
            bool firstHalf = x < 40 + size.x / 2 - 4, secondHalf = x > 40 + size.x / 2 + 4;
            if (firstHalf) {
                ASSERT_GT(p.g, p.b) << "first run not green at " << x << "," << y << ": " << sdl_test::ToString(p);
                ++green;
            } else if (secondHalf) {
                ASSERT_GT(p.b, p.g) << "second run not blue at " << x << "," << y << ": " << sdl_test::ToString(p);
                ++blue;
            }
        }
    // Without these counts the test would also pass if no text were drawn, because the loop would
    // skip every pixel.
    EXPECT_GT(green, 0) << "no glyph pixels in the first run";
    EXPECT_GT(blue, 0) << "no glyph pixels in the second run";
}

TEST_F(OffscreenRenderTest, SliderFillCoversItsShareOfTheTrack) {
    Start([](Element* canvas) {
        Element* s = Box(canvas, "Slider", {100, 600, 400, 40});
        Fill(Box(s, "Track", {0, 0, 400, 40}), Color::Bytes(60, 60, 60));
        // The fill starts out stretched over the whole slider, so only the slider's value can make
        // it end at a quarter. No pointer to it is passed to the slider, which has to reach it
        // through the element tree.
        Element* fill = s->CreateChild("Fill");
        fill->rect = RectTransform::Stretch();
        Fill(fill, Color::Bytes(0, 200, 0));
        s->Add<Slider>()->SetValue(0.25f);
    });
    // The fill ends at 100 + 0.25 * 400 = 200.
    EXPECT_TRUE(Near(Render({195, 620}), {0, 200, 0, 255})) << "inside the fill";
    EXPECT_TRUE(Near(Render({205, 620}), {60, 60, 60, 255})) << "past the fill's end";
}

TEST_F(OffscreenRenderTest, ClippingNestsAsTheIntersection) {
    Start([](Element* canvas) {
        Element* outer = Box(canvas, "Outer", {100, 100, 300, 300});
        outer->clipChildren = true;
        // In canvas units Outer spans 100 to 400 and Inner 250 to 550 on both axes, so only 250 to
        // 400 may show.
        Element* inner = Box(outer, "Inner", {150, 150, 300, 300});  // reaches past Outer
        inner->clipChildren = true;
        // Spans 50 to 750 on the canvas and so lies under all three clip probes: where one reads
        // black, clipping removed the red.
        Fill(Box(inner, "Content", {-200, -200, 700, 700}), Color::Bytes(255, 0, 0));
        Fill(Box(canvas, "After", {0, 600, 100, 100}), Color::Bytes(0, 0, 255));  // drawn after both pops
    });
    EXPECT_TRUE(Near(Render({300, 300}), {255, 0, 0, 255})) << "inside both clips";
    EXPECT_TRUE(Near(Render({200, 200}), {0, 0, 0, 255})) << "inside Outer, outside Inner";
    EXPECT_TRUE(Near(Render({450, 450}), {0, 0, 0, 255})) << "inside Inner, outside Outer";
    EXPECT_TRUE(Near(Render({50, 650}), {0, 0, 255, 255})) << "a sibling after the clipped tree is not clipped";
}

TEST_F(OffscreenRenderTest, SlicedCornersKeepTheirSizeTimesTheBorderScale) {
    Image* img = nullptr;
    Start([&](Element* canvas) {
        img = Fill(Box(canvas, "Panel", {100, 100, 400, 200}), Color::White());
        // Stretched plainly, the 8-pixel frame would be 8 / 32 of 400, or 100 units wide, and the
        // probe at x = 112 would be red. White there shows that the corners kept their size.
        img->picture = FramedPicture(32, 8);
        img->type = Image::Type::Sliced;
        img->border = {8, 8, 8, 8};
    });
    EXPECT_TRUE(Near(Render({104, 200}), {255, 0, 0, 255})) << "left frame, 4 units in";
    EXPECT_TRUE(Near(Render({112, 200}), {255, 255, 255, 255})) << "past the 8-unit frame";
    EXPECT_TRUE(Near(Render({300, 296}), {255, 0, 0, 255})) << "top frame, 4 units in";
    // Changed on the live image after it has been drawn, so the next frame must not reuse what was
    // prepared for the old scale. The frame now ends at 100 + 16 = 116, between the two probes.
    img->borderScale = 2;
    EXPECT_TRUE(Near(Render({112, 200}), {255, 0, 0, 255})) << "a border scale of 2 doubles the frame";
    EXPECT_TRUE(Near(Render({120, 200}), {255, 255, 255, 255})) << "past the 16-unit frame";
}

TEST_F(OffscreenRenderTest, PreservedAspectFitsThePictureCentred) {
    Start([](Element* canvas) {
        auto* img = Fill(Box(canvas, "Wide", {100, 100, 200, 200}), Color::White());
        img->picture = MakeSolidPicture(20, 10, 0x00FF00FF);  // 2:1 -> 200 x 100 centred
        // The smaller of 200 / 20 and 200 / 10 decides, giving a scale of 10. Without this flag
        // the picture would fill the box from 100 to 300, and the probes at 260 and 140 would be
        // green.
        img->preserveAspect = true;
    });
    EXPECT_TRUE(Near(Render({200, 200}), {0, 255, 0, 255})) << "centre";
    EXPECT_TRUE(Near(Render({200, 240}), {0, 255, 0, 255})) << "inside, near the fitted picture's top";
    EXPECT_TRUE(Near(Render({200, 260}), {0, 0, 0, 255})) << "above the fitted picture (150..250)";
    EXPECT_TRUE(Near(Render({200, 140}), {0, 0, 0, 255})) << "below the fitted picture";
}

TEST_F(OffscreenRenderTest, ScaledTextIsDrawnFromTheSameTexture) {
    Element* label = nullptr;
    Start([&](Element* canvas) {
        label = Box(canvas, "Label", {160, 600, 400, 100});
        label->Add<Text>("Pop", 40)->color = Color::White();
    });
    // Distance between the outermost lit columns over the label's rows, 580 to 679. Every second
    // row is enough to find them. With nothing lit it gives -1 - 720 = -721.
    auto litWidth = [&] {
        int left = 720, right = -1;
        for (int x = 0; x < 720; ++x)
            for (int y = 1280 - 700; y < 1280 - 600; y += 2)
                if (target->PixelAt(x, y).r > 128) left = std::min(left, x), right = std::max(right, x);
        return right - left;
    };
    target->Render(env.world());
    int normal = litWidth();
    // Taken after the first frame, when the label's texture already exists; a texture made for the
    // scaled text would raise the count.
    size_t cached = target->renderer().texts().size();
    label->animScale = {2, 2};
    target->Render(env.world());
    EXPECT_NEAR(litWidth(), normal * 2, 4) << "the text at scale 2";
    EXPECT_EQ(target->renderer().texts().size(), cached) << "scaling made a new text texture";
}

TEST_F(OffscreenRenderTest, PictureTexturesFollowThePicture) {
    Image* img = nullptr;
    Start([&](Element* canvas) {
        img = Fill(Box(canvas, "Picture", {0, 0, 100, 100}), Color::White());
        img->picture = MakeSolidPicture(4, 4, 0xFF0000FF);
    });
    // Counts both caches together, since the scale decides which of them holds the picture. The
    // background has no picture and adds nothing.
    auto held = [&] { return target->renderer().composed().size() + target->renderer().pictures().size(); };
    // At rest (composed) and under an animated scale (the picture's own texture) alike.
    for (Vec2 scale : {Vec2{1, 1}, Vec2{1.5f, 1.5f}}) {
        SCOPED_TRACE("scale " + std::to_string(scale.x));
        img->element()->animScale = scale;
        img->picture = MakeSolidPicture(4, 4, 0xFF0000FF);
        EXPECT_TRUE(Near(Render({50, 50}), {255, 0, 0, 255}));
        // New pixels with a new generation are uploaded again.
        for (size_t i = 0; i < img->picture->rgba.size(); i += 4) img->picture->rgba[i] = 0, img->picture->rgba[i + 2] = 255;
        // The same picture object is edited in place, so its pointer cannot show the change; the
        // new generation does.
        img->picture->generation = NextPictureGeneration();
        EXPECT_TRUE(Near(Render({50, 50}), {0, 0, 255, 255})) << "changed pixels were not uploaded";
        // A dropped picture's texture goes at the end of the frame that no longer draws it.
        std::weak_ptr<PictureData> old = img->picture;
        // Replaces the image's reference, leaving only the weak one here. The old picture can
        // expire only if the renderer keeps no owning reference to it either.
        img->picture = MakeSolidPicture(4, 4, 0x00FF00FF);
        Render({50, 50});
        EXPECT_TRUE(old.expired());
        EXPECT_EQ(held(), 1u) << "the dropped picture's texture is still held";
        // Here the pixels are freed instead of the picture being replaced, and the cache must let
        // go of the texture in this case too.
        DestroyPicture(img->picture);
        Render({50, 50});
        EXPECT_EQ(held(), 0u) << "a destroyed picture's texture is still held";
    }
}

TEST_F(OffscreenRenderTest, AnimatedAndRestingPicturesLookAlike) {
    Image* img = nullptr;
    Start([&](Element* canvas) {
        img = Fill(Box(canvas, "Panel", {100, 100, 400, 200}), Color::Bytes(0, 128, 255));
        img->picture = FramedPicture(32, 8);
        img->type = Image::Type::Sliced;
        img->border = {8, 8, 8, 8};
    });
    // The tint (0, 128, 255) turns the red frame black and the white middle into the tint itself.
    // At a scale of 1.0001 the 400-unit panel grows by only 0.04, so the same probes stay valid.
    Rgba8 frame = Render({104, 200}), middle = Render({300, 200});
    img->element()->animScale = {1.0001f, 1.0001f};  // just enough to take the modulated path
    EXPECT_TRUE(Near(Render({104, 200}), frame)) << "frame";
    EXPECT_TRUE(Near(Render({300, 200}), middle)) << "middle";
    EXPECT_TRUE(Near(middle, {0, 128, 255, 255})) << "tinted white middle";
}

// A screen-sized opaque picture is stretched straight into the frame: no composed copy is kept,
// it looks as SDL's own stretch of it does, and it stays inside the clip it is drawn in.
TEST_F(OffscreenRenderTest, LargeOpaquePicturesAreDrawnWithoutACopy) {
    Image* sky = nullptr;
    Element* clip = nullptr;
    Start([&](Element* canvas) {
        clip = Box(canvas, "Clip", {0, 0, 720, 1280});
        // Reaches 80 units past the canvas on both sides, from -80 to 800, so the drawing must
        // also cope with a picture cut off by the surface's edges.
        sky = Fill(Box(clip, "Sky", {-80, 0, 880, 1280}), Color::White());
        // A vertical ramp from black to blue with a red left column: both axes are stretched.
        Picture p = MakeSolidPicture(36, 64, 0x000000FF);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 36; ++x) {
                uint8_t* px = &p->rgba[(static_cast<size_t>(y) * 36 + x) * 4];
                px[0] = x == 0 ? 255 : 0;
                // Row 63 gives 252, so the ramp fits in a byte. Alpha stays at 255 throughout,
                // which keeps the picture opaque.
                px[2] = static_cast<uint8_t>(y * 4);
            }
        sky->picture = p;
    });
    const std::vector<Vec2> probes = {{0, 0}, {5, 640}, {360, 100}, {360, 1279}, {719, 700}};
    std::vector<Rgba8> straight;
    for (Vec2 at : probes) straight.push_back(Render(at));
    EXPECT_EQ(target->renderer().composed().size(), 0u) << "a screen-sized copy was composed";

    sky->element()->animScale = {1.0001f, 1.0001f};  // SDL stretches it as it draws
    for (size_t i = 0; i < probes.size(); ++i)
        EXPECT_TRUE(Near(Render(probes[i]), straight[i], 4)) << "at " << probes[i].x << ", " << probes[i].y;
    // Back at rest, so that the clip checks below run on the direct stretch and not on SDL's.
    sky->element()->animScale = {1, 1};

    // Clipped to the lower half, the upper half keeps the black background.
    clip->clipChildren = true;
    // The sky is anchored to the clip's lower left, so shrinking the clip does not move it and
    // straight[2], the probe at (360, 100), still applies. Unclipped, canvas y 1000 would fall
    // near picture row 14, with blue about 56, well away from black.
    clip->rect.sizeDelta = {720, 640};
    EXPECT_TRUE(Near(Render({360, 1000}), {0, 0, 0, 255})) << "drawn outside its clip";
    EXPECT_TRUE(Near(Render({360, 100}), straight[2])) << "not drawn inside its clip";
}

}  // namespace
