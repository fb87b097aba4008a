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

namespace {

constexpr double kPi = 3.14159265358979323846;

struct V {
    double x, y;
};
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, double s) { return {a.x * s, a.y * s}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
double Len(V a) { return std::sqrt(Dot(a, a)); }

struct Rgba {
    double r, g, b, a;
};

Rgba Hex(unsigned rgb, double alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha};
}

// A canvas of straight-alpha pixels; shapes are painted over it with anti-aliased edges.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), Rgba{0, 0, 0, 0}) {}
    int w() const { return w_; }
    int h() const { return h_; }

    // Paints `color` where the distance is negative, with a one-pixel soft edge.
    void Fill(const std::function<double(V)>& sd, const std::function<Rgba(V)>& color) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                V p{x + 0.5, y + 0.5};
                double cover = std::clamp(0.5 - sd(p), 0.0, 1.0);
                if (cover <= 0) continue;
                Rgba c = color(p);
                c.a *= cover;
                Over(px_[static_cast<size_t>(y * w_ + x)], c);
            }
    }
    void Fill(const std::function<double(V)>& sd, Rgba color) {
        Fill(sd, [color](V) { return color; });
    }
    // Paints a colour whose alpha comes from `alpha(p)` (soft shadows, glows).
    void Glow(const std::function<double(V)>& alpha, Rgba color) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Rgba c = color;
                c.a *= std::clamp(alpha({x + 0.5, y + 0.5}), 0.0, 1.0);
                if (c.a > 0) Over(px_[static_cast<size_t>(y * w_ + x)], c);
            }
    }
    // Clears to transparent where the distance is negative (cut-outs such as a keyhole).
    void Cut(const std::function<double(V)>& sd) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                double cover = std::clamp(0.5 - sd({x + 0.5, y + 0.5}), 0.0, 1.0);
                px_[static_cast<size_t>(y * w_ + x)].a *= 1 - cover;
            }
    }

    bool Save(const std::string& path) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        auto* out = static_cast<unsigned char*>(s->pixels);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Rgba& c = px_[static_cast<size_t>(y * w_ + x)];
                unsigned char* o = out + y * s->pitch + x * 4;
                auto byte = [](double v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
                // Fully transparent pixels keep white, so tinting and filtering never bleed black.
                o[0] = c.a > 0 ? byte(c.r) : 255;
                o[1] = c.a > 0 ? byte(c.g) : 255;
                o[2] = c.a > 0 ? byte(c.b) : 255;
                o[3] = byte(c.a);
            }
        bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        if (!ok) std::fprintf(stderr, "make_sprites: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return ok;
    }

private:
    static void Over(Rgba& dst, const Rgba& src) {
        double a = src.a + dst.a * (1 - src.a);
        if (a <= 0) return;
        dst.r = (src.r * src.a + dst.r * dst.a * (1 - src.a)) / a;
        dst.g = (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a;
        dst.b = (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a;
        dst.a = a;
    }
    int w_, h_;
    std::vector<Rgba> px_;
};

// Signed distances (negative inside), in pixels, y down.
double RoundRect(V p, V center, V half, double r) {
    V q{std::abs(p.x - center.x) - half.x + r, std::abs(p.y - center.y) - half.y + r};
    V outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
    return Len(outside) + std::min(std::max(q.x, q.y), 0.0) - r;
}
double Circle(V p, V c, double r) { return Len(p - c) - r; }
double Segment(V p, V a, V b, double width) {
    V pa = p - a, ba = b - a;
    double h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0, 1.0);
    return Len(pa - ba * h) - width / 2;
}
// An arc of radius r around c from angle a0 to a1 (radians, y down), stroked `width` wide with round caps.
double Arc(V p, V c, double r, double a0, double a1, double width) {
    V d = p - c;
    double ang = std::atan2(d.y, d.x);
    if (ang >= a0 && ang <= a1) return std::abs(Len(d) - r) - width / 2;
    V e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
    V e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    return std::min(Len(p - e0), Len(p - e1)) - width / 2;
}
double Polygon(V p, const std::vector<V>& v) {
    double d = Dot(p - v[0], p - v[0]);
    double s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        V e = v[j] - v[i], w = p - v[i];
        V b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0, 1.0);
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
std::vector<V> Star(V c, double outer, double inner) {
    std::vector<V> pts;
    for (int i = 0; i < 10; ++i) {
        double a = -kPi / 2 + i * kPi / 5;
        double r = i % 2 == 0 ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}
double Smooth(double e0, double e1, double x) {
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const Rgba kWhite = Hex(0xFFFFFF);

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
        {"category-images/level-locked.png", LevelBadge(false)},
        {"category-images/level-unlocked.png", LevelBadge(true)},
    };
    int failures = 0;
    for (const Out& o : outputs)
        if (!o.canvas.Save(root + "/" + o.path)) ++failures;
    return failures == 0 ? 0 : 1;
}
