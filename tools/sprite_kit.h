// The drawing kit of the picture tools: a canvas of straight-alpha pixels painted with
// anti-aliased signed-distance shapes, and PNG saving through SDL_image. Pure arithmetic, so
// every run writes the same bytes. Used by make_sprites.cpp and make_round_pictures.cpp only.
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace sprite_kit {

inline constexpr double kPi = 3.14159265358979323846;

struct V {
    double x, y;
};
inline V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
inline V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
inline V operator*(V a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
inline double Len(V a) { return std::sqrt(Dot(a, a)); }

struct Rgba {
    double r, g, b, a;
};

inline Rgba Hex(unsigned rgb, double alpha = 1) {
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
        // .jpg for opaque artwork (a tenth of the bytes), PNG otherwise.
        const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
        bool ok = (jpeg ? IMG_SaveJPG(s, path.c_str(), 90) : IMG_SavePNG(s, path.c_str())) == 0;
        SDL_FreeSurface(s);
        if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return ok;
    }

protected:
    Rgba& At(int x, int y) { return px_[static_cast<size_t>(y * w_ + x)]; }
    static void Over(Rgba& dst, const Rgba& src) {
        double a = src.a + dst.a * (1 - src.a);
        if (a <= 0) return;
        dst.r = (src.r * src.a + dst.r * dst.a * (1 - src.a)) / a;
        dst.g = (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a;
        dst.b = (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a;
        dst.a = a;
    }

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// Signed distances (negative inside), in pixels, y down.
inline double RoundRect(V p, V center, V half, double r) {
    V q{std::abs(p.x - center.x) - half.x + r, std::abs(p.y - center.y) - half.y + r};
    V outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
    return Len(outside) + std::min(std::max(q.x, q.y), 0.0) - r;
}
inline double Circle(V p, V c, double r) { return Len(p - c) - r; }
inline double Segment(V p, V a, V b, double width) {
    V pa = p - a, ba = b - a;
    double h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0, 1.0);
    return Len(pa - ba * h) - width / 2;
}
// An arc of radius r around c from angle a0 to a1 (radians, y down), stroked `width` wide with round caps.
inline double Arc(V p, V c, double r, double a0, double a1, double width) {
    V d = p - c;
    double ang = std::atan2(d.y, d.x);
    if (ang >= a0 && ang <= a1) return std::abs(Len(d) - r) - width / 2;
    V e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
    V e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    return std::min(Len(p - e0), Len(p - e1)) - width / 2;
}
inline double Polygon(V p, const std::vector<V>& v) {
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
inline std::vector<V> Star(V c, double outer, double inner) {
    std::vector<V> pts;
    for (int i = 0; i < 10; ++i) {
        double a = -kPi / 2 + i * kPi / 5;
        double r = i % 2 == 0 ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}
inline double Smooth(double e0, double e1, double x) {
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
inline Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline const Rgba kWhite = Hex(0xFFFFFF);

}  // namespace sprite_kit
