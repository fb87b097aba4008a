// The geometry of a 9-slice: which part of the picture lands where, with the corners kept at the
// border size (shrunk alike when the rectangle is too small for them) and the edges on whole
// pixels so neighbouring cells never leave a gap. Shared by direct drawing and composed textures.
#pragma once
#include <vector>

#include "engine/core/geometry.h"
#include "engine/ui/image.h"

namespace engine {

struct SliceCell {
    int sx, sy, sw, sh;  // in the picture, pixels, rows top down
    int dx, dy, dw, dh;  // in the destination, whole pixels
};

// The cells for a picture of `pw` x `ph` drawn into `dst` (screen pixels), borders scaled by
// `pixelsPerBorderPixel`. Empty cells are left out.
std::vector<SliceCell> SliceCells(int pw, int ph, const SliceBorder& border, float pixelsPerBorderPixel, const Rect& dst);
// `dst` with its edges rounded to whole pixels.
Rect SnapToPixels(const Rect& dst);

}  // namespace engine
