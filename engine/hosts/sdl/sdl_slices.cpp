/*
 * Cuts the picture and the destination at four positions on each axis, then pairs the cuts row by
 * row into source and destination cells of whole pixels.
 */
#include "engine/hosts/sdl/sdl_slices.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect SnapToPixels(const Rect& r) {
    // The edges are rounded, not the size: x 0.4 with width 1.2 runs from 0 to 2, so width 2,
    // where rounding the width alone would give 1.
    float l = std::round(r.x), t = std::round(r.y);
    return {l, t, std::round(r.x + r.w) - l, std::round(r.y + r.h) - t};
}

std::vector<SliceCell> SliceCells(int pwi, int phi, const SliceBorder& b, float k, const Rect& dst) {
    const float pw = static_cast<float>(pwi), ph = static_cast<float>(phi);
    // Left and top claim their pixels first, so right and bottom get at most the rest: with pw 10,
    // borders of 8 and 6 become 8 and 2.
    float sl = std::clamp(std::round(b.left), 0.f, pw), sr = std::clamp(std::round(b.right), 0.f, pw - sl);
    float st = std::clamp(std::round(b.top), 0.f, ph), sb = std::clamp(std::round(b.bottom), 0.f, ph - st);
    float dl = sl * k, dr = sr * k, dt = st * k, db = sb * k;
    if (dl + dr > dst.w && dl + dr > 0) {  // too narrow for the corners: shrink them alike
        // Corners of 30 and 30 in a width of 40 give f = 2/3, so each becomes 20 and the middle
        // column gets no width.
        float f = dst.w / (dl + dr);
        dl *= f, dr *= f;
    }
    if (dt + db > dst.h && dt + db > 0) {
        float f = dst.h / (dt + db);
        dt *= f, db *= f;
    }
    const float sx[4] = {0, sl, pw - sr, pw}, sy[4] = {0, st, ph - sb, ph};
    const float dx[4] = {std::round(dst.x), std::round(dst.x + dl), std::round(dst.x + dst.w - dr), std::round(dst.x + dst.w)};
    const float dy[4] = {std::round(dst.y), std::round(dst.y + dt), std::round(dst.y + dst.h - db), std::round(dst.y + dst.h)};
    std::vector<SliceCell> cells;
    cells.reserve(9);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SliceCell c{static_cast<int>(sx[col]), static_cast<int>(sy[row]), static_cast<int>(sx[col + 1] - sx[col]),
                        static_cast<int>(sy[row + 1] - sy[row]), static_cast<int>(dx[col]), static_cast<int>(dy[row]),
                        static_cast<int>(dx[col + 1] - dx[col]), static_cast<int>(dy[row + 1] - dy[row])};
            // Zero borders leave just the centre cell.
            if (c.sw > 0 && c.sh > 0 && c.dw > 0 && c.dh > 0) cells.push_back(c);
        }
    return cells;
}

}  // namespace engine
