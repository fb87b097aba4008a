// Draws the UI sprites and level pictures of assets/resources/ from signed distance functions and
// saves them with IMG_SavePNG. Pure arithmetic on fixed shapes, so every run writes the same bytes.
// Built and run by tools/make_sprites.sh; the PNGs are committed.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "sprite_kit.h"

namespace {

using namespace sprite_kit;

// White sprites are tinted by the Image colour in the game; their shading is in grey levels.
Canvas RoundedPanel() {
    Canvas c(96, 96);
    c.Fill([](V p) { return RoundRect(p, {48, 48}, {47, 47}, 30); }, kWhite);
    return c;
}

Canvas RoundedButton() {
    // A body with a darker lip below it and a soft top-to-bottom shade: a pressable, raised look.
    Canvas c(128, 140);
    c.Fill([](V p) { return RoundRect(p, {64, 76}, {63, 63}, 40); }, Hex(0xA8A8A8));
    c.Fill([](V p) { return RoundRect(p, {64, 64}, {63, 63}, 40); },
           [](V p) { return Mix(kWhite, Hex(0xE4E4E4), Smooth(20, 120, p.y)); });
    c.Fill([](V p) { return RoundRect(p, {64, 30}, {50, 16}, 16); }, Hex(0xFFFFFF, 0.18));
    return c;
}

Canvas Pill() {
    Canvas c(128, 72);
    c.Fill([](V p) { return RoundRect(p, {64, 36}, {63, 35}, 35); }, kWhite);
    return c;
}

Canvas SoftShadow() {
    Canvas c(128, 128);
    c.Glow([](V p) { return 0.45 * (1 - Smooth(-14, 18, RoundRect(p, {64, 64}, {40, 40}, 30))); }, Hex(0x000000));
    return c;
}

Canvas CircleSprite() {
    Canvas c(128, 128);
    c.Fill([](V p) { return Circle(p, {64, 64}, 63); }, kWhite);
    return c;
}

Canvas Background() {
    // Sky to royal blue with a few soft bubbles; stretched over the canvas, so soft shapes only.
    Canvas c(360, 640);
    Rgba top = Hex(0x4FC3F7), bottom = Hex(0x1A4BA8);
    c.Fill([](V) { return -1000.0; }, [&](V p) { return Mix(top, bottom, Smooth(-60, 700, p.y)); });
    struct Bubble {
        double x, y, r, a;
    };
    const Bubble bubbles[] = {{40, 70, 90, 0.07},   {330, 150, 60, 0.06}, {300, 420, 120, 0.05},
                              {20, 360, 50, 0.06},  {120, 560, 80, 0.05}, {250, 40, 30, 0.08},
                              {190, 300, 24, 0.05}, {350, 610, 70, 0.05}, {80, 230, 16, 0.08}};
    for (const Bubble& b : bubbles)
        c.Glow([b](V p) { return b.a * (1 - Smooth(-4, 4, Circle(p, {b.x, b.y}, b.r))); }, kWhite);
    return c;
}

Canvas LogoBubble() {
    // A speech bubble; the game writes a "?" on it.
    Canvas c(160, 160);
    c.Fill([](V p) { return std::min(Circle(p, {84, 74}, 66), Polygon(p, {{30, 150}, {40, 96}, {82, 130}})) ; },
           [](V p) { return Mix(kWhite, Hex(0xE8E8E8), Smooth(10, 150, p.y)); });
    return c;
}

Canvas Speaker(bool on) {
    Canvas c(96, 96);
    auto body = [](V p) {
        return std::min(RoundRect(p, {22, 48}, {10, 13}, 3), Polygon(p, {{26, 36}, {50, 16}, {50, 80}, {26, 60}}));
    };
    c.Fill(body, kWhite);
    if (on) {
        c.Fill([](V p) { return Arc(p, {50, 48}, 16, -0.85, 0.85, 7); }, kWhite);
        c.Fill([](V p) { return Arc(p, {50, 48}, 30, -0.85, 0.85, 7); }, kWhite);
    } else {
        c.Fill([](V p) { return std::min(Segment(p, {62, 34}, {86, 62}, 8), Segment(p, {86, 34}, {62, 62}, 8)); },
               kWhite);
    }
    return c;
}

Canvas StarIcon() {
    Canvas c(96, 96);
    auto pts = Star({48, 52}, 44, 19);
    c.Fill([pts](V p) { return Polygon(p, pts) - 2; }, kWhite);
    return c;
}

Canvas GridIcon() {
    Canvas c(96, 96);
    c.Fill(
        [](V p) {
            double d = 1e9;
            for (double x : {28.0, 68.0})
                for (double y : {28.0, 68.0}) d = std::min(d, RoundRect(p, {x, y}, {16, 16}, 6));
            return d;
        },
        kWhite);
    return c;
}

Canvas BackIcon() {
    Canvas c(96, 96);
    c.Fill([](V p) { return std::min(Segment(p, {58, 20}, {30, 48}, 12), Segment(p, {30, 48}, {58, 76}, 12)); }, kWhite);
    return c;
}

Canvas FocusRing() {
    // A white band between two thin dark edges: tinted, it reads on white cards and on the sky.
    Canvas c(96, 96);
    c.Fill([](V p) { return std::max(RoundRect(p, {48, 48}, {47, 47}, 30), -RoundRect(p, {48, 48}, {38, 38}, 22)); },
           Hex(0x0B2540, 0.85));
    c.Fill([](V p) { return std::max(RoundRect(p, {48, 48}, {45, 45}, 28), -RoundRect(p, {48, 48}, {40, 40}, 24)); },
           kWhite);
    return c;
}

// The marks that go with the right and wrong colours: a white disc with a dark tick or cross, so
// the shape says it where the colour cannot. Drawn in their own colours, never tinted.
Canvas AnswerMark(bool right) {
    Canvas c(96, 96);
    c.Glow([](V p) { return 0.3 * (1 - Smooth(-3, 5, Circle(p, {48, 50}, 44))); }, Hex(0x000000));
    c.Fill([](V p) { return Circle(p, {48, 48}, 44); }, kWhite);
    Rgba ink = Hex(0x1E2A3A);
    if (right)
        c.Fill([](V p) { return std::min(Segment(p, {26, 50}, {42, 66}, 11), Segment(p, {42, 66}, {70, 32}, 11)); }, ink);
    else
        c.Fill([](V p) { return std::min(Segment(p, {31, 31}, {65, 65}, 11), Segment(p, {65, 31}, {31, 65}, 11)); }, ink);
    return c;
}

Canvas CoinIcon() {
    // A coin with a rim and a raised centre; white, tinted gold by the game.
    Canvas c(96, 96);
    c.Fill([](V p) { return Circle(p, {48, 48}, 44); }, Hex(0xD9D9D9));
    c.Fill([](V p) { return Circle(p, {48, 48}, 36); }, kWhite);
    c.Fill([](V p) { return RoundRect(p, {48, 48}, {7, 20}, 5); }, Hex(0xD9D9D9));
    return c;
}

// Level badges: a coloured disc with a ring, and a white symbol.
Canvas Statue() {
    // A classical bust on a stepped pedestal, white with soft shading: the menu tints and fades it
    // into the background.
    Canvas c(240, 480);
    auto shade = [](V p) { return Mix(kWhite, Hex(0xDCE6F2), Smooth(40, 200, p.x)); };
    // Pedestal: a plinth, a shaft and a cap.
    c.Fill([](V p) { return RoundRect(p, {120, 452}, {104, 26}, 6); }, shade);
    c.Fill([](V p) { return RoundRect(p, {120, 340}, {72, 90}, 4); }, shade);
    c.Fill([](V p) { return RoundRect(p, {120, 244}, {92, 14}, 5); }, shade);
    // The bust: shoulders, neck and head.
    c.Fill([](V p) { return RoundRect(p, {120, 196}, {82, 36}, 30); }, shade);
    c.Fill([](V p) { return RoundRect(p, {120, 148}, {20, 26}, 8); }, shade);
    c.Fill([](V p) { return Circle(p, {120, 98}, 52); }, shade);
    // Fluting on the shaft.
    for (int i = -2; i <= 2; ++i)
        c.Fill([i](V p) { return RoundRect(p, {120.0 + i * 26, 340}, {4, 76}, 4); }, Hex(0xC8D4E4));
    return c;
}

Canvas LevelBadge(bool unlocked) {
    Canvas c(160, 160);
    V mid{80, 80};
    Rgba ring = unlocked ? Hex(0xF08C00) : Hex(0x5E6E82);
    Rgba top = unlocked ? Hex(0xFFD54F) : Hex(0xB0BCCB);
    Rgba bottom = unlocked ? Hex(0xFFA000) : Hex(0x7D8DA1);
    c.Glow([mid](V p) { return 0.35 * (1 - Smooth(-6, 8, Circle(p, {mid.x, mid.y + 5}, 70))); }, Hex(0x000000));
    c.Fill([mid](V p) { return Circle(p, mid, 74); }, ring);
    c.Fill([mid](V p) { return Circle(p, mid, 64); }, [&](V p) { return Mix(top, bottom, Smooth(20, 140, p.y)); });
    c.Fill([mid](V p) { return Arc(p, mid, 52, -2.6, -0.9, 6); }, Hex(0xFFFFFF, 0.35));
    if (unlocked) {
        c.Fill([](V p) { return Polygon(p, {{64, 48}, {112, 80}, {64, 112}}) - 6; }, kWhite);
    } else {
        c.Fill([](V p) { return Arc(p, {80, 70}, 18, -kPi, 0, 10); }, kWhite);
        c.Fill([](V p) { return Segment(p, {62, 70}, {62, 80}, 10); }, kWhite);
        c.Fill([](V p) { return Segment(p, {98, 70}, {98, 80}, 10); }, kWhite);
        c.Fill([](V p) { return RoundRect(p, {80, 96}, {30, 24}, 7); }, kWhite);
        c.Fill([](V p) { return std::min(Circle(p, {80, 92}, 6), RoundRect(p, {80, 102}, {2.5, 8}, 2)); },
               Mix(top, bottom, 0.6));
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sprites RESOURCES_FOLDER\n");
        return 2;
    }
    std::string root = argv[1];
    struct Out {
        const char* path;
        Canvas canvas;
    };
    const Out outputs[] = {
        {"ui/rounded_panel.png", RoundedPanel()},
        {"ui/rounded_button.png", RoundedButton()},
        {"ui/pill.png", Pill()},
        {"ui/soft_shadow.png", SoftShadow()},
        {"ui/circle.png", CircleSprite()},
        {"ui/background.png", Background()},
        {"ui/logo_bubble.png", LogoBubble()},
        {"ui/statue.png", Statue()},
        {"icons/sound_on.png", Speaker(true)},
        {"icons/sound_off.png", Speaker(false)},
        {"icons/star.png", StarIcon()},
        {"icons/grid.png", GridIcon()},
        {"icons/back.png", BackIcon()},
        {"icons/coin.png", CoinIcon()},
        {"icons/mark_right.png", AnswerMark(true)},
        {"icons/mark_wrong.png", AnswerMark(false)},
        {"ui/focus_ring.png", FocusRing()},
        {"category-images/level-locked.png", LevelBadge(false)},
        {"category-images/level-unlocked.png", LevelBadge(true)},
    };
    int failures = 0;
    for (const Out& o : outputs)
        if (!o.canvas.Save(root + "/" + o.path)) ++failures;
    return failures == 0 ? 0 : 1;
}
