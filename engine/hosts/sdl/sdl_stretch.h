// Bilinear stretching of a picture's pixels into 32-bit ARGB rows, in one pass with the tint: the
// software paths use it to compose pictures at rest and to draw large opaque ones straight into
// the frame. Pixel centres map as SDL's linear scaling maps them, so both paths look alike.
#pragma once
#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/picture.h"

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Where the stretched pixels go: the destination's top-left pixel is at (`originX`, `originY`)
// of a buffer of rows `pitch` bytes apart; only `visible` (in the buffer's pixels, inside it) is
// written.
struct StretchTarget {
    uint8_t* pixels = nullptr;
    int pitch = 0;
    int originX = 0, originY = 0;
    PixelRect visible;
};

// Draws `source` (a part of the picture, in its pixels) stretched to `width` x `height`, each
// channel of the straight-alpha result times `tint`'s, as ARGB8888. Nothing is blended: the
// visible pixels are replaced.
void StretchPicture(const PictureData& picture, PixelRect source, int width, int height, const StretchTarget& target,
                    Rgba8 tint = {255, 255, 255, 255});

// True when every pixel of the picture is fully opaque.
bool IsOpaque(const PictureData& picture);

}  // namespace engine
