#include "engine/hosts/sdl/sdl_stretch.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

// One destination pixel's two source neighbours on an axis and the weight of the second (0-255).
struct Tap {
    int first, second;
    uint32_t weight;
};

// Destination pixel d's centre lands at (d + 0.5) * count / size - 0.5 in the source; outside
// the first and last centres the edge pixel is repeated.
Tap TapFor(int d, int count, int size) {
    const int64_t at = (static_cast<int64_t>(2 * d + 1) * count * 65536) / (2 * static_cast<int64_t>(size)) - 32768;
    if (at <= 0) return {0, 0, 0};
    int first = static_cast<int>(at >> 16);
    if (first >= count - 1) return {count - 1, count - 1, 0};
    return {first, first + 1, static_cast<uint32_t>((at >> 8) & 0xFF)};
}

// Both pairs of channels of two RGBA words mixed at once: a * (256 - w) + b * w, over 256.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t keep = 256 - w;
    const uint32_t even = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t odd = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return even | odd;
}

uint32_t Scaled(uint32_t channel, uint32_t by) { return (channel * by + 127) / 255; }

// RGBA bytes read as a word (red lowest) to ARGB8888: red and blue trade places.
uint32_t ToArgb(uint32_t p) { return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu); }

uint32_t ToTintedArgb(uint32_t p, Rgba8 tint) {
    uint32_t r = Scaled(p & 0xFF, tint.r), g = Scaled((p >> 8) & 0xFF, tint.g), b = Scaled((p >> 16) & 0xFF, tint.b),
             a = Scaled(p >> 24, tint.a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// One destination row from the two source rows mixed across: `a` and `b` mixed at `weight`.
template <bool Tinted>
void WriteRow(const uint32_t* a, const uint32_t* b, uint32_t weight, uint32_t* out, int columns, Rgba8 tint) {
    for (int i = 0; i < columns; ++i) {
        const uint32_t p = weight ? Mix(a[i], b[i], weight) : a[i];
        out[i] = Tinted ? ToTintedArgb(p, tint) : ToArgb(p);
    }
}

}  // namespace

bool IsOpaque(const PictureData& picture) {
    const size_t n = static_cast<size_t>(picture.width) * picture.height;
    if (picture.rgba.size() < n * 4) return false;
    const uint8_t* p = picture.rgba.data();
    uint8_t all = 0xFF;
    for (size_t i = 0; i < n; ++i) all &= p[i * 4 + 3];
    return all == 0xFF;
}

void StretchPicture(const PictureData& picture, PixelRect source, int width, int height, const StretchTarget& target,
                    Rgba8 tint) {
    const PixelRect& v = target.visible;
    if (width <= 0 || height <= 0 || v.w <= 0 || v.h <= 0 || source.w <= 0 || source.h <= 0) return;
    if (source.x < 0 || source.y < 0 || source.x + source.w > picture.width || source.y + source.h > picture.height ||
        picture.rgba.size() < static_cast<size_t>(picture.width) * picture.height * 4)
        return;
    // Visible columns and rows, in the destination's own pixels.
    const int left = std::max(v.x - target.originX, 0), right = std::min(v.x + v.w - target.originX, width);
    const int top = std::max(v.y - target.originY, 0), bottom = std::min(v.y + v.h - target.originY, height);
    if (left >= right || top >= bottom) return;
    const int columns = right - left;
    const bool tinted = !(tint == Rgba8{255, 255, 255, 255});

    std::vector<Tap> across(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        Tap t = TapFor(left + i, source.w, width);
        across[static_cast<size_t>(i)] = {source.x + t.first, source.x + t.second, t.weight};
    }
    // Source rows mixed across, two kept: consecutive destination rows mostly share them.
    std::vector<uint32_t> rows[2] = {std::vector<uint32_t>(static_cast<size_t>(columns)),
                                     std::vector<uint32_t>(static_cast<size_t>(columns))};
    int rowOf[2] = {-1, -1};
    auto row = [&](int y, int avoid) -> const uint32_t* {
        for (int k = 0; k < 2; ++k)
            if (rowOf[k] == y) return rows[k].data();
        const int k = rowOf[0] == avoid ? 1 : 0;
        const uint8_t* line = picture.rgba.data() + static_cast<size_t>(y) * picture.width * 4;
        uint32_t* out = rows[k].data();
        for (int i = 0; i < columns; ++i) {
            const Tap& t = across[static_cast<size_t>(i)];
            uint32_t a, b;
            std::memcpy(&a, line + static_cast<size_t>(t.first) * 4, 4);
            if (t.weight == 0) {
                out[i] = a;
                continue;
            }
            std::memcpy(&b, line + static_cast<size_t>(t.second) * 4, 4);
            out[i] = Mix(a, b, t.weight);
        }
        rowOf[k] = y;
        return out;
    };

    for (int d = top; d < bottom; ++d) {
        const Tap t = TapFor(d, source.h, height);
        const int y0 = source.y + t.first, y1 = source.y + t.second;
        const uint32_t* a = row(y0, t.weight ? y1 : -1);
        const uint32_t* b = t.weight ? row(y1, y0) : a;
        auto* out = reinterpret_cast<uint32_t*>(target.pixels + static_cast<ptrdiff_t>(target.originY + d) * target.pitch) +
                    (target.originX + left);
        if (tinted) WriteRow<true>(a, b, t.weight, out, columns, tint);
        else WriteRow<false>(a, b, t.weight, out, columns, tint);
    }
}

}  // namespace engine
