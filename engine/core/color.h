// RGBA colours with float channels in 0..1, and parsing of HTML colour strings ("#RRGGBB").
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0..255 channels.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

// Parses "#RRGGBB" or "#RRGGBBAA" (case-insensitive); none on anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);
// "#RRGGBB" of the colour, rounded to bytes.
std::string ToHtmlColor(const Color& c);
Color Lerp(const Color& a, const Color& b, float t);
// Channel values rounded to 0..255, for comparing what is drawn.
struct Rgba8 {
    unsigned char r, g, b, a;
    bool operator==(const Rgba8&) const = default;
};
Rgba8 ToBytes(const Color& c);

}  // namespace engine
