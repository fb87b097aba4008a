/*
 * Builds one scene entirely in code, from generated pictures, element helpers and a controller
 * that reacts to taps. RegisterDemoScene stores the pop animation and a builder with the world;
 * when the scene is built, BuildDemo makes the tree from top to bottom and then gives the
 * controller the components it drives. From there a tap goes from the button's listener to the
 * controller, which updates the count, the slider, the percentage and the button's animation. The
 * controller's pointers are null until the end of BuildDemo, so nothing may call its tap or
 * progress methods earlier.
 */
#include "app/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/element.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace app {
namespace {
using namespace engine;

// Both the key that PopState registers and the name the controller plays; the two must stay the
// same.
constexpr const char* kPopState = "demo-pop";

// White shapes drawn in code, so the demo needs no picture files; colour comes from tinting.
Picture RoundedRectPicture(int size, float radius) {
    // Starts white with zero alpha; the loop writes only the alpha byte, so edge pixels fade
    // without darkening.
    auto p = MakeSolidPicture(size, size, 0xFFFFFF00);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The nearest point of the inner rectangle that the corner arcs are centred on. The
            // size must be at least twice the radius, or clamp gets a lower bound above its upper
            // one.
            float cx = std::clamp(x + 0.5f, radius, size - radius), cy = std::clamp(y + 0.5f, radius, size - radius);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Half a pixel of softening on each side of the arc. With size 64 and radius 24, the
            // corner pixel's centre is about 33.2 from (24, 24), giving alpha 0, while pixel (32,
            // 0) is 23.5 away, giving exactly 1, so straight edges stay solid.
            float a = std::clamp(radius - d + 0.5f, 0.f, 1.f);
            p->rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    return p;
}

Picture DiscPicture(int size) {
    auto p = MakeSolidPicture(size, size, 0xFFFFFF00);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the disc's centre. For size 128 the radius is
            // 64, and the lighter ring lies between about 46.1 and 53.8.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            uint8_t* px = &p->rgba[(static_cast<size_t>(y) * size + x) * 4];
            // A lighter ring inside the edge, so the tint shows shading rather than a flat blot.
            uint8_t shade = d > r * 0.72f && d < r * 0.84f ? 255 : 215;
            px[0] = px[1] = px[2] = shade;
            // Alpha falls from 1 to 0 over the last pixel inside the radius, so the soft edge does
            // not spill past the picture's sides.
            px[3] = static_cast<uint8_t>(std::lround(std::clamp(r - d, 0.f, 1.f) * 255));
        }
    return p;
}

// Draws opaque vertical bands in two alternating colours. The width must be at least 4, because a
// band is w / 4 pixels wide and that value is a divisor; a multiple of 4 gives exactly four bands.
Picture StripePicture(int w, int h) {
    auto p = MakeSolidPicture(w, h, 0xFFFFFFFF);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &p->rgba[(static_cast<size_t>(y) * w + x) * 4];
            // For a width of 160 a band is 40 pixels: x = 45 gives 45 / 40 = 1, which is odd, so
            // it takes the second colour.
            bool band = (x / (w / 4)) % 2 == 0;
            px[0] = band ? 0x29 : 0xFF;
            px[1] = band ? 0xB6 : 0xCA;
            px[2] = band ? 0xF6 : 0x28;
        }
    return p;
}

Element* Child(Element* parent, const char* name, RectTransform rt) {
    Element* e = parent->CreateChild(name);
    e->rect = rt;
    return e;
}

// Places a rectangle relative to the middle of its parent's top edge, so a negative y moves it
// down.
RectTransform Top(float y, Vec2 size, float x = 0) { return RectTransform::At({0.5f, 1}, {x, y}, size); }

// Stretches over the parent less a margin on each side. The size shrinks by both margins together,
// and the centre moves by half their difference: left 20 and right 10 give a width change of -30
// and a shift of 5 to the right.
RectTransform Inset(float left, float right, float top, float bottom) {
    RectTransform r = RectTransform::Stretch();
    r.sizeDelta = {-(left + right), -(top + bottom)};
    r.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return r;
}

Text* AddText(Element* e, const std::string& s, int size, Color color, TextAnchor align = TextAnchor::MiddleCenter,
              FontStyle style = FontStyle::Regular) {
    auto* t = e->Add<Text>(s, size);
    t->color = color;
    t->alignment = align;
    t->fontStyle = style;
    return t;
}

Image* AddImage(Element* e, Color color, Picture picture = nullptr) {
    auto* img = e->Add<Image>();
    img->color = color;
    img->picture = std::move(picture);
    return img;
}

constexpr float kRoundedRadius = 24;

// A 9-slice of the rounded picture: its borders cover the whole corner arc, and the border scale
// sets how big the corners are drawn.
Image* AddPanel(Element* e, Color color, const Picture& rounded, float corner) {
    Image* img = AddImage(e, color, rounded);
    img->type = Image::Type::Sliced;
    img->border = {kRoundedRadius, kRoundedRadius, kRoundedRadius, kRoundedRadius};
    // The border is measured in picture pixels and the corner in drawn units: a corner of 14 gives
    // a scale of 14 / 24, about 0.58.
    img->borderScale = corner / kRoundedRadius;
    return img;
}

// Counts taps on the button, moves the slider on, and quits on the back key.
class DemoController : public Behaviour {
public:
    // These pointers are borrowed from elements of the same scene and are used without null
    // checks, so BuildDemo has to set all four.
    Text* label = nullptr;
    Text* progressLabel = nullptr;
    Slider* slider = nullptr;
    Animator* buttonAnimator = nullptr;
    int taps = 0;

    void OnClickDemoButton() {
        ++taps;
        label->SetText("Tapped " + std::to_string(taps) + (taps == 1 ? " time" : " times"));
        // From 0.4 the steps run 0.55, 0.7, 0.85, 1.0. With a maximum of 1 the next would be 1.15,
        // so it restarts at 0.1. The small tolerance keeps rounding in the repeated additions from
        // skipping the full position.
        float next = slider->value() + 0.15f;
        slider->SetValue(next > slider->maxValue + 1e-4f ? 0.1f : next);
        // Has to follow SetValue, because the label is computed from the slider's current value.
        ShowProgress();
        buttonAnimator->Play(kPopState);
    }
    void ShowProgress() {
        // Rounds rather than truncates, so a product a hair under 55 still reads 55.
        progressLabel->SetText(std::to_string(static_cast<int>(std::lround(slider->normalizedValue() * 100))) + " %");
    }

protected:
    void Update() override {
        // A world may have no platform, in which case the back key does nothing here.
        if (world().input().GetBackKeyDown() && world().platform()) world().platform()->Quit();
    }
};

void BuildDemo(World& world) {
    const Color kInk = Color::Bytes(236, 240, 247), kMuted = Color::Bytes(150, 164, 190);
    // The same two pictures serve every panel and both badges; only the tint and the corner scale
    // differ.
    Picture rounded = RoundedRectPicture(64, kRoundedRadius);
    Picture disc = DiscPicture(128);

    Element* canvas = world.Create("Canvas");
    canvas->Add<Canvas>();
    auto* controller = canvas->Add<DemoController>();
    AddImage(Child(canvas, "Background", RectTransform::Stretch()), Color::Bytes(22, 30, 48));

    AddText(Child(canvas, "Title", Top(-80, {660, 80})), "Trivium engine demo", 54, kInk, TextAnchor::MiddleCenter,
            FontStyle::Bold);
    AddText(Child(canvas, "RichLine", Top(-150, {660, 50})),
            "<color=#FFD54F>Gold</color> and <color=#4FC3F7>sky blue</color> in one line", 34, kInk);

    Element* panel = Child(canvas, "Panel", Top(-350, {660, 250}));
    AddPanel(panel, Color::Bytes(38, 56, 89), rounded, 26);
    Text* body = AddText(Child(panel, "PanelText", Inset(32, 32, 28, 28)),
                         "This panel is one small picture cut in nine: its rounded corners keep their size however "
                         "large the panel grows. The text wraps at the panel's width, and "
                         "<color=#FF8A65>a coloured run wraps with it</color> across lines.",
                         29, kInk, TextAnchor::UpperLeft);
    body->lineSpacing = 1.1f;

    Element* badges = Child(canvas, "Badges", Top(-575, {660, 170}));
    AddImage(Child(badges, "TintedBadge", RectTransform::At({0.5f, 0.5f}, {-230, 10}, {140, 140})), Color::Bytes(255, 112, 67),
             disc);
    // Its position is 90 units from the first badge's and both are 140 wide, so they overlap by 50
    // and the partial alpha lets the first one show through.
    AddImage(Child(badges, "GhostBadge", RectTransform::At({0.5f, 0.5f}, {-140, 10}, {140, 140})),
             Color::Bytes(171, 71, 188, 140), disc);
    Element* frame = Child(badges, "AspectFrame", RectTransform::At({0.5f, 0.5f}, {150, 10}, {240, 150}));
    AddPanel(frame, Color::Bytes(38, 56, 89), rounded, 20);
    Image* stripes = AddImage(Child(frame, "AspectPicture", Inset(14, 14, 14, 14)), Color::White(), StripePicture(160, 80));
    // The insets leave 212 by 122 for a 160 by 80 picture. Keeping its 2:1 shape makes it 212 by
    // 106, so 16 units of height stay uncovered.
    stripes->preserveAspect = true;
    Element* faded = Child(badges, "FadedLabel", RectTransform::At({0.5f, 0}, {0, -10}, {660, 30}));
    // The fade is set on the element; the text's own colour stays opaque.
    faded->alpha = 0.6f;
    AddText(faded, "tint  ·  alpha  ·  preserved aspect", 24, kInk);

    Element* sliderRoot = Child(canvas, "Progress", Top(-730, {560, 34}, -40));
    AddPanel(Child(sliderRoot, "Track", RectTransform::Stretch()), Color::Bytes(12, 18, 30), rounded, 17);
    Element* fill = Child(sliderRoot, "Fill", RectTransform::Stretch());
    AddPanel(fill, Color::Bytes(102, 187, 106), rounded, 17);
    auto* slider = sliderRoot->Add<Slider>();
    slider->SetValue(0.4f);
    Text* progressLabel = AddText(Child(canvas, "ProgressLabel", Top(-730, {100, 40}, 300)), "", 30, kInk,
                                  TextAnchor::MiddleLeft, FontStyle::Bold);

    Element* list = Child(canvas, "List", Top(-922, {560, 312}));
    AddPanel(list, Color::Bytes(12, 18, 30), rounded, 20);
    list->Add<ScrollView>();
    Element* content = list->CreateChild("Content");
    // Anchored across the list's full width at its top edge with the pivot on top, so the content
    // grows downwards as its height changes.
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    content->rect.sizeDelta = {0, 0};
    auto* rows = content->Add<VerticalLayoutGroup>();
    rows->stretchWidth = true;
    // The height comes from the rows, which is why sizeDelta starts at zero: ten rows of 60, nine
    // gaps of 8 and two paddings of 12 make 696, more than the list's 312, so there is something
    // to scroll.
    rows->fitHeight = true;
    rows->spacing = 8;
    rows->padding = {12, 12, 12, 12};
    for (int i = 1; i <= 10; ++i) {
        Element* row = content->CreateChild("Row" + std::to_string(i));
        // Only the height is set; the layout group supplies the width through stretchWidth.
        row->rect.sizeDelta.y = 60;
        AddPanel(row, i % 2 ? Color::Bytes(44, 64, 100) : Color::Bytes(34, 50, 80), rounded, 14);
        AddText(Child(row, "Label", Inset(20, 20, 0, 0)), "Scrolled row " + std::to_string(i), 28, kInk, TextAnchor::MiddleLeft);
    }

    Element* button = Child(canvas, "DemoButton", Top(-1145, {380, 110}));
    AddPanel(button, Color::Bytes(67, 160, 71), rounded, 28);
    auto* animator = button->Add<Animator>();
    // The listener holds a plain pointer to the controller, which sits on the canvas above this
    // button.
    button->Add<Button>()->AddListener([controller] { controller->OnClickDemoButton(); });
    Text* label = AddText(Child(button, "DemoButtonLabel", RectTransform::Stretch()), "Tap me", 40, Color::White(),
                          TextAnchor::MiddleCenter, FontStyle::Bold);

    AddText(Child(canvas, "Hint", RectTransform::At({0.5f, 0}, {0, 40}, {660, 40})), "Drag the list  ·  Esc or back quits",
            24, kMuted);

    // Done last, once every component exists. ShowProgress then replaces the label's empty text
    // with the slider's starting value, 40 % on a 0 to 1 range.
    controller->label = label;
    controller->progressLabel = progressLabel;
    controller->slider = slider;
    controller->buttonAnimator = animator;
    controller->ShowProgress();
}

AnimationState PopState() {
    AnimationState s;
    s.name = kPopState;
    s.duration = 0.3f;
    auto key = [](float t, float v) {
        AnimKey k;
        k.time = t;
        k.value = v;
        return k;
    };
    // Both axes get the same keys, so the button keeps its proportions. The scale peaks at 1.12
    // after 0.1 s and is back at 1 at 0.3 s, the state's full duration, so no enlargement is left
    // over.
    for (AnimProperty p : {AnimProperty::ScaleX, AnimProperty::ScaleY})
        s.tracks.push_back({p, Easing::OutQuad, {key(0, 1), key(0.1f, 1.12f), key(0.3f, 1)}});
    return s;
}

}  // namespace

void RegisterDemoScene(World& world) {
    // The lookup avoids adding the state twice when the library already has one of that name.
    if (!world.animations().FindState(kPopState)) world.animations().Add(PopState());
    world.scenes().Register(kDemoSceneName, [](World& w) { BuildDemo(w); });
}

}  // namespace app
