// Draws the pictures of the round's feedback panels (assets/resources/round/) and of the house
// advertisements (assets/resources/ads/): shapes from signed distance functions, words set in the
// shipped Roboto with SDL_ttf, saved with SDL_image (PNG; JPEG for the opaque full-screen one).
// Fixed shapes and texts, so every run writes the same pictures. Built and run by
// tools/make_round_pictures.sh; the pictures are committed.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "sprite_kit.h"

namespace {

using namespace sprite_kit;

// Set by main before the first picture is drawn, since Text builds its font paths from it.
std::string g_fonts;  // the folder of the shipped fonts

// A canvas that can also set words in the shipped font.
class Picture : public Canvas {
public:
    using Canvas::Canvas;

    // Sets words in Roboto; `anchorX` 0 left, 0.5 centre, 1 right of x; y is the top of the line.
    bool Text(const std::string& text, bool bold, int size, Rgba color, double x, double y, double anchorX = 0) {
        std::string path = g_fonts + (bold ? "/Roboto-Bold.ttf" : "/Roboto-Regular.ttf");
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (!font) {
            std::fprintf(stderr, "make_round_pictures: cannot open %s: %s\n", path.c_str(), TTF_GetError());
            return false;
        }
        // Rendered in white because only the alpha is used, as the coverage of each pixel; the
        // colour comes from `color`.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        TTF_CloseFont(font);
        if (!rendered) return false;
        // RGBA32 fixes the byte order in memory, so alpha is byte 3 of each pixel on every
        // platform. The loop below relies on that.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!s) return false;
        // With anchorX 0.5 and x 540, a text 100 pixels wide starts at 490.
        int left = static_cast<int>(std::lround(x - anchorX * s->w)), top = static_cast<int>(std::lround(y));
        auto* in = static_cast<const unsigned char*>(s->pixels);
        for (int j = 0; j < s->h; ++j)
            for (int i = 0; i < s->w; ++i) {
                int px = left + i, py = top + j;
                // Words running over the edge are clipped, as At must only be asked for pixels
                // inside the canvas.
                if (px < 0 || py < 0 || px >= w() || py >= h()) continue;
                Rgba c = color;
                // Rows are stepped by pitch, not by width * 4, because SDL may pad them. Coverage
                // multiplies the colour's own alpha, so translucent text keeps soft edges.
                c.a *= in[j * s->pitch + i * 4 + 3] / 255.0;
                if (c.a > 0) Over(At(px, py), c);
            }
        SDL_FreeSurface(s);
        return true;
    }

    // The picture at a smaller size, each pixel the area average of what it covers (alpha-weighted).
    Picture Shrunk(int width, int height) {
        Picture out(width, height);
        // Source pixels per target pixel. From 1080 to 720 this is 1.5: target 0 takes source
        // pixel 0 whole and half of pixel 1, and target 1 takes the other half and pixel 2 whole.
        const double sx = double(w()) / width, sy = double(h()) / height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                double r = 0, g = 0, b = 0, a = 0;
                // The upper bound is rounded up to include a partly covered pixel, and the min
                // keeps rounding from stepping past the last row or column.
                for (int j = int(y * sy); j < std::min(h(), int(std::ceil((y + 1) * sy))); ++j)
                    for (int i = int(x * sx); i < std::min(w(), int(std::ceil((x + 1) * sx))); ++i) {
                        double wx = std::min(i + 1.0, (x + 1) * sx) - std::max(double(i), x * sx);
                        double wy = std::min(j + 1.0, (y + 1) * sy) - std::max(double(j), y * sy);
                        const Rgba& c = At(i, j);
                        // Overlap area times alpha, so that transparent pixels do not bleed their
                        // colour into the edges of shapes.
                        double weight = wx * wy * c.a;
                        r += c.r * weight, g += c.g * weight, b += c.b * weight, a += weight;
                    }
                Rgba& o = out.At(x, y);
                // Colours are divided by the summed weight, alpha by the full area of the target
                // pixel. A wholly transparent area has no weight and is set apart to avoid
                // dividing by zero.
                o = a > 0 ? Rgba{r / a, g / a, b / a, a / (sx * sy)} : Rgba{0, 0, 0, 0};
            }
        return out;
    }
};

// ---- the round's panels ------------------------------------------------------------------------

// A glossy disc in `top`..`bottom` with a soft shadow, for the verdict badges.
void Badge(Picture& c, Rgba top, Rgba bottom) {
    V mid{80, 78};
    // The shadow's centre lies 5 lower than the badge's, so it shows mostly below. It goes first
    // because the later discs cover it.
    c.Glow([mid](V p) { return 0.30 * (1 - Smooth(-6, 10, Circle(p, {mid.x, mid.y + 5}, 68))); }, Hex(0x000000));
    c.Fill([mid](V p) { return Circle(p, mid, 72); }, kWhite);
    // Radius 62 on the white disc of 72 leaves a rim of 10. The gradient runs from 16 to 140, the
    // inner disc's top and bottom (78 - 62 and 78 + 62).
    c.Fill([mid](V p) { return Circle(p, mid, 62); }, [&](V p) { return Mix(top, bottom, Smooth(16, 140, p.y)); });
    // The angles are radians with y pointing down, so negative ones lie above the centre: a faint
    // highlight across the top.
    c.Fill([mid](V p) { return Arc(p, mid, 50, -2.7, -1.0, 6); }, Hex(0xFFFFFF, 0.30));
}

Picture CorrectBadge() {
    Picture c(160, 160);
    Badge(c, Hex(0x3DDCEC), Hex(0x0097A7));
    // The shapes are signed distances, negative inside, so min unites the two strokes into one
    // tick that shares the corner at 72, 102.
    c.Fill([](V p) { return std::min(Segment(p, {50, 80}, {72, 102}, 16), Segment(p, {72, 102}, {112, 60}, 16)); },
           kWhite);
    return c;
}

Picture WrongBadge() {
    Picture c(160, 160);
    Badge(c, Hex(0xF26B6B), Hex(0xC62828));
    // Both strokes cross at 80, 78, the centre that Badge uses; move one and the other must
    // follow.
    c.Fill([](V p) { return std::min(Segment(p, {56, 54}, {104, 102}, 16), Segment(p, {104, 54}, {56, 102}, 16)); },
           kWhite);
    return c;
}

// White icons, tinted by the game.
Picture RetryIcon() {
    Picture c(96, 96);
    const V mid{48, 50};
    const double r = 28, start = -2.2;
    // The arc begins 0.35 radians after `start` to leave room for the arrow head, which sits at
    // `start` itself.
    c.Fill([=](V p) { return Arc(p, mid, r, start + 0.35, 2.6, 10); }, kWhite);
    // The arrow head at the arc's open end, pointing on along the turn into the gap.
    V end = mid + V{std::cos(start), std::sin(start)} * r;
    // `along` is the tangent towards falling angles, away from the arc, and `across` is the radius
    // direction. The head's base lies 8 behind `end`, about 0.29 radians at radius 28, so it
    // nearly meets the arc's beginning at 0.35.
    V along{std::sin(start), -std::cos(start)}, across{std::cos(start), std::sin(start)};
    V tip = end + along * 12, back = end - along * 8;
    c.Fill([=](V p) { return Polygon(p, {tip, back + across * 15, back - across * 15}) - 1; }, kWhite);
    return c;
}

Picture HomeIcon() {
    Picture c(96, 96);
    c.Fill([](V p) { return Polygon(p, {{48, 12}, {88, 46}, {8, 46}}) - 2; }, kWhite);
    // RoundRect takes a centre and half sizes, so the wall spans y 40 to 84 and overlaps the roof,
    // whose base is at 46, leaving no seam.
    c.Fill([](V p) { return RoundRect(p, {48, 62}, {26, 22}, 4); }, kWhite);
    // Has to follow the wall's Fill. It reaches y 85, one beyond the wall's foot, so the door is
    // open at the bottom.
    c.Cut([](V p) { return RoundRect(p, {48, 72}, {9, 13}, 3); });  // the door
    return c;
}

// ---- house advertisements ----------------------------------------------------------------------

// A globe: an ocean disc with a rim light, latitude and longitude lines.
void Globe(Picture& c, V mid, double r) {
    c.Glow([=](V p) { return 0.35 * (1 - Smooth(-r * 0.1, r * 0.35, Circle(p, mid, r))); }, Hex(0x7FDBFF));
    c.Fill([=](V p) { return Circle(p, mid, r); },
           [=](V p) { return Mix(Hex(0x4FC3F7), Hex(0x0D47A1), Smooth(mid.y - r, mid.y + r, p.y)); });
    Rgba line = Hex(0xFFFFFF, 0.35);
    // Line width follows the radius but never drops below 2: radius 300 gives 7.5, while the app
    // icon's 47.6 would give about 1.2 and gets 2.
    double w = std::max(2.0, r * 0.025);
    for (double k : {-0.6, 0.0, 0.6}) {
        // Half the chord at this height: for k = 0.6 it is 0.8 * r. The colour function returns
        // transparent beyond it.
        double y = mid.y + k * r, half = std::sqrt(1 - k * k) * r;
        // max intersects two shapes, here a horizontal band and the disc drawn in by the line
        // width, which keeps the lines off the rim.
        c.Fill([=](V p) { return std::max(std::abs(p.y - y) - w / 2, Circle(p, mid, r - w)); },
               [=](V p) { return std::abs(p.x - mid.x) <= half ? line : Rgba{0, 0, 0, 0}; });
    }
    for (double k : {0.35, 0.75}) {
        double rx = k * r;
        c.Fill(
            [=](V p) {
                // Scaling by both radii turns the ellipse into a unit circle. Multiplying by rx
                // makes the distance exact only on the horizontal axis, so the lines grow thicker
                // towards the poles.
                V q{(p.x - mid.x) / rx, (p.y - mid.y) / r};
                double e = (Len(q) - 1) * rx;
                return std::max(std::abs(e) - w / 2, Circle(p, mid, r - w));
            },
            line);
    }
    // The middle meridian is a straight band of its own, as k = 0 in the loop above would divide
    // by a zero rx.
    c.Fill([=](V p) { return std::max(std::abs(p.x - mid.x) - w / 2, Circle(p, mid, r - w)); }, line);
    // Land: a few soft green blobs inside the disc.
    Rgba land = Hex(0x66BB6A, 0.95);
    struct Blob {
        double x, y, rx, ry;
    };
    // Positions and radii are fractions of the globe's radius: at 300 the first blob is centred
    // 105 left of and 90 above the middle, with radii of 90 and 66.
    const Blob blobs[] = {{-0.35, -0.30, 0.30, 0.22}, {-0.15, 0.20, 0.18, 0.30}, {0.38, -0.10, 0.26, 0.20},
                          {0.45, 0.40, 0.16, 0.12}};
    for (const Blob& b : blobs)
        c.Fill(
            [=](V p) {
                V q{(p.x - (mid.x + b.x * r)) / (b.rx * r), (p.y - (mid.y + b.y * r)) / (b.ry * r)};
                // An approximate ellipse distance, scaled by the smaller radius and clipped to the
                // disc so that no land can cross the rim.
                return std::max((Len(q) - 1) * std::min(b.rx, b.ry) * r, Circle(p, mid, r - w));
            },
            land);
    c.Fill([=](V p) { return Arc(p, mid, r * 0.82, -2.6, -1.2, r * 0.06); }, Hex(0xFFFFFF, 0.25));
}

// A small tilted flag of three bands.
void Flag(Picture& c, V mid, double w, double h, double tilt, Rgba a, Rgba b, Rgba d, bool vertical) {
    // Turns a point back by the tilt around `mid`, so the shape and its bands can be worked out as
    // if the flag were upright. A positive tilt turns the flag clockwise on screen. The result is
    // relative to `mid`, which RoundRect needs added back.
    auto local = [=](V p) {
        V q = p - mid;
        double cs = std::cos(tilt), sn = std::sin(tilt);
        return V{q.x * cs + q.y * sn, -q.x * sn + q.y * cs};
    };
    // The shift of 8 is applied before the turn, so the shadow falls straight down whatever the
    // tilt.
    c.Glow([=](V p) { return 0.35 * (1 - Smooth(-4, 14, RoundRect(local(p - V{0, 8}) + mid, mid, {w / 2, h / 2}, 10))); },
           Hex(0x000000));
    c.Fill([=](V p) { return RoundRect(local(p) + mid, mid, {w / 2, h / 2}, 10); },
           [=](V p) {
               V q = local(p);
               // Runs from 0 to 1 across the flag, split at the thirds. `vertical` means upright
               // bands side by side: at width 190 they change about 63 and 127 from the left edge.
               double t = vertical ? (q.x + w / 2) / w : (q.y + h / 2) / h;
               return t < 1.0 / 3 ? a : t < 2.0 / 3 ? b : d;
           });
}

void AdBadge(Picture& c, double x, double y, double scale) {
    // x and y are the label's top left corner, and its size is 52 by 32 times `scale`; at 1.8 that
    // is 93.6 by 57.6.
    c.Fill([=](V p) { return RoundRect(p, {x + 26 * scale, y + 16 * scale}, {26 * scale, 16 * scale}, 6 * scale); },
           Hex(0xFFC107));
    c.Text("Ad", true, static_cast<int>(22 * scale), Hex(0x3E2723), x + 26 * scale, y + 2.5 * scale, 0.5);
}

// The app icon of the advertised game: an orange tile with the globe.
void AppIcon(Picture& c, V mid, double half) {
    c.Glow([=](V p) { return 0.35 * (1 - Smooth(-6, 14, RoundRect(p, {mid.x, mid.y + 6}, {half, half}, half * 0.42))); },
           Hex(0x000000));
    // Corner radius and globe are shares of `half`, so the tile keeps its look at any size. With
    // half 70 the globe's radius is 47.6, which leaves a border of about 22.
    c.Fill([=](V p) { return RoundRect(p, mid, {half, half}, half * 0.42); },
           [=](V p) { return Mix(Hex(0xFFCA28), Hex(0xFF6F00), Smooth(mid.y - half, mid.y + half, p.y)); });
    Globe(c, mid, half * 0.68);
}

Picture Banner() {
    Picture c(1440, 200);
    // A hugely negative distance puts every pixel inside the shape, so the gradient covers the
    // whole canvas.
    c.Fill([](V) { return -1e9; },
           [](V p) { return Mix(Hex(0x1A237E), Hex(0x6A1B9A), Smooth(0, 1440, p.x + (p.y - 100) * 2)); });
    c.Glow([](V p) { return 0.10 * (1 - Smooth(-20, 20, Circle(p, {980, -60}, 220))); }, kWhite);
    c.Glow([](V p) { return 0.08 * (1 - Smooth(-20, 20, Circle(p, {1300, 240}, 160))); }, kWhite);
    AppIcon(c, {112, 100}, 70);
    c.Text("Trivium Geo", true, 62, kWhite, 222, 28);
    c.Text("Flags, capitals and maps of 195 countries", false, 36, Hex(0xD9DDFF), 222, 110);
    // The dark pill goes first and 8 lower than the face, so only its lower edge shows and the
    // button looks raised. A corner radius equal to the half height makes the ends round.
    c.Fill([](V p) { return RoundRect(p, {1262, 108}, {138, 50}, 50); }, Hex(0x1B8A4C));
    c.Fill([](V p) { return RoundRect(p, {1262, 100}, {138, 50}, 50); },
           [](V p) { return Mix(Hex(0x43D17A), Hex(0x27AE60), Smooth(50, 150, p.y)); });
    c.Text("INSTALL", true, 40, kWhite, 1262, 76, 0.5);
    AdBadge(c, 1378, 6, 1.0);
    return c;
}

Picture Interstitial() {
    Picture c(1080, 1920);
    // Fills every pixel, which the JPEG needs because it has no alpha channel. Both halves of the
    // gradient meet in the same colour at t = 0.55, so no seam shows.
    c.Fill([](V) { return -1e9; },
           [](V p) {
               double t = Smooth(0, 1920, p.y);
               return t < 0.55 ? Mix(Hex(0x0F1A4F), Hex(0x4A2A96), t / 0.55) : Mix(Hex(0x4A2A96), Hex(0xB03A8C), (t - 0.55) / 0.45);
           });
    struct Glowing {
        double x, y, r, a;
    };
    const Glowing glows[] = {{120, 260, 260, 0.08}, {980, 520, 200, 0.07}, {860, 1500, 320, 0.06},
                             {180, 1700, 220, 0.07}, {540, 760, 460, 0.06}};
    for (const Glowing& g : glows)
        c.Glow([g](V p) { return g.a * (1 - Smooth(-30, 30, Circle(p, {g.x, g.y}, g.r))); }, kWhite);
    // Stars in the sky.
    const V dots[] = {{90, 420}, {300, 160}, {760, 250}, {1000, 860}, {60, 1020}, {930, 1080}, {420, 90}, {640, 420}};
    for (V d : dots) c.Fill([d](V p) { return Circle(p, d, 4); }, Hex(0xFFFFFF, 0.7));

    Globe(c, {540, 760}, 300);
    // The flags come after the globe so that they lie over its rim; their inner edges reach into
    // its span of x 240 to 840.
    Flag(c, {210, 560}, 190, 126, -0.22, Hex(0x00A651), kWhite, Hex(0xE53935), true);
    Flag(c, {880, 640}, 190, 126, 0.18, Hex(0x212121), Hex(0xE53935), Hex(0xFFC107), false);
    Flag(c, {250, 1000}, 170, 114, 0.15, Hex(0x1565C0), Hex(0xFFD54F), Hex(0x1565C0), false);
    Flag(c, {850, 1010}, 170, 114, -0.16, Hex(0xFF7043), kWhite, Hex(0x26A69A), true);

    c.Text("TRIVIUM GEO", true, 112, kWhite, 540, 1130, 0.5);
    c.Text("How well do you know the world?", false, 54, Hex(0xE8E2FF), 540, 1272, 0.5);

    const char* chips[] = {"195 flags", "Capitals", "Daily quiz"};
    // Centres 310 apart with chips 276 wide leave gaps of 34, and margins of 92 on both sides of
    // the 1080 canvas.
    const double chipX[] = {230, 540, 850};
    for (int i = 0; i < 3; ++i) {
        double x = chipX[i];
        c.Fill([x](V p) { return RoundRect(p, {x, 1404}, {138, 40}, 40); }, Hex(0xFFFFFF, 0.16));
        c.Text(chips[i], true, 36, kWhite, x, 1383, 0.5);
    }
    for (int i = 0; i < 5; ++i) {
        // Star centres run from 352 to 608 in steps of 64, which leaves room for the number that
        // starts at 680.
        auto pts = Star({352.0 + i * 64, 1518}, 26, 11);
        c.Fill([pts](V p) { return Polygon(p, pts) - 1; }, Hex(0xFFC107));
    }
    c.Text("4.8", true, 44, kWhite, 680, 1490);

    c.Fill([](V p) { return RoundRect(p, {540, 1688}, {320, 80}, 80); }, Hex(0x1B8A4C));
    // Drawn 12 above its dark base. The gradient's 1596 and 1756 are this face's top and bottom
    // (1676 - 80 and 1676 + 80), so they must move with it.
    c.Fill([](V p) { return RoundRect(p, {540, 1676}, {320, 80}, 80); },
           [](V p) { return Mix(Hex(0x4ADE80), Hex(0x22A85A), Smooth(1596, 1756, p.y)); });
    c.Text("PLAY FREE", true, 68, kWhite, 540, 1634, 0.5);
    c.Text("Free to play on the store", false, 34, Hex(0xF3D9F0), 540, 1800, 0.5);
    AdBadge(c, 40, 40, 1.8);
    return c;
}

Picture CloseButton() {
    Picture c(96, 96);
    // The dark translucent disc and light ring keep the white cross visible on bright and dark
    // pictures alike. The ring, 3 wide at radius 43, stays within the disc's 46.
    c.Fill([](V p) { return Circle(p, {48, 48}, 46); }, Hex(0x000000, 0.55));
    c.Fill([](V p) { return Arc(p, {48, 48}, 43, -kPi, kPi, 3); }, Hex(0xFFFFFF, 0.85));
    c.Fill([](V p) { return std::min(Segment(p, {33, 33}, {63, 63}, 8), Segment(p, {63, 33}, {33, 63}, 8)); }, kWhite);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_round_pictures RESOURCES_FOLDER FONTS_FOLDER\n");
        return 2;
    }
    std::string root = argv[1];
    g_fonts = argv[2];
    // Has to succeed before the array below is built, because its initialisers already draw the
    // pictures and set their words.
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "make_round_pictures: %s\n", TTF_GetError());
        return 1;
    }
    struct Out {
        const char* path;
        Picture picture;
    };
    // The full-screen advertisement is drawn at 1080 x 1920 and kept at the canvas's 720 x 1280,
    // opaque, as a JPEG.
    const Out outputs[] = {
        {"round/correct.png", CorrectBadge()}, {"round/wrong.png", WrongBadge()},
        {"round/retry.png", RetryIcon()},      {"round/home.png", HomeIcon()},
        {"ads/banner.png", Banner()},          {"ads/interstitial.jpg", Interstitial().Shrunk(720, 1280)},
        {"ads/close.png", CloseButton()},
    };
    // A failed save does not stop the rest: the other pictures are still written, and the exit
    // code becomes 1.
    int failures = 0;
    for (const Out& o : outputs)
        if (!o.picture.Save(root + "/" + o.path)) ++failures;
    TTF_Quit();
    return failures == 0 ? 0 : 1;
}
