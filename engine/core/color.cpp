/*
 * Converts colours between float channels, HTML strings and bytes, and blends them. Parsing goes
 * through HexDigit and Byte, with -1 marking a bad digit, and output goes through ToByte.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Reads two digits: "1A" gives 1 * 16 + 10 = 26. The caller must make sure that at + 1 is inside
// the text.
int Byte(std::string_view s, size_t at) {
    int hi = HexDigit(s[at]), lo = HexDigit(s[at + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}
// Clamping comes first because blends can leave 0..1. 0.5 becomes 127.5 and rounds to 128.
unsigned char ToByte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    int r = Byte(text, 1), g = Byte(text, 3), b = Byte(text, 5), a = text.size() == 9 ? Byte(text, 7) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) return std::nullopt;
    return Color::Bytes(r, g, b, a);
}

std::string ToHtmlColor(const Color& c) {
    // Seven characters and the terminating zero. Alpha is not written.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return buf;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba8 ToBytes(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace engine
