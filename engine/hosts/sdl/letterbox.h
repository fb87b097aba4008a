// Where the 720 x 1280 canvas sits in a window's pixels: scaled to fit, centred, with bars on the
// sides that do not match its shape. Pure arithmetic, shared by drawing and pointer mapping.
// Canvas y grows upwards; screen y grows downwards.
#pragma once
#include <algorithm>

#include "engine/core/geometry.h"
#include "engine/ui/canvas.h"

namespace engine {

struct Letterbox {
    float scale = 1;               // screen pixels per canvas unit
    float offsetX = 0, offsetY = 0;  // the canvas's top-left corner in screen pixels
    Vec2 canvas = Canvas::kReferenceResolution;

    // The largest centred fit of the canvas into an output of `width` x `height` pixels.
    static Letterbox Fit(int width, int height, Vec2 canvasSize = Canvas::kReferenceResolution) {
        Letterbox box;
        box.canvas = canvasSize;
        if (width <= 0 || height <= 0) return box;
        box.scale = std::min(width / canvasSize.x, height / canvasSize.y);
        box.offsetX = (width - canvasSize.x * box.scale) * 0.5f;
        box.offsetY = (height - canvasSize.y * box.scale) * 0.5f;
        return box;
    }
    // A screen pixel position to canvas units (y up). Points in the bars map outside the canvas.
    Vec2 ToCanvas(Vec2 screen) const {
        return {(screen.x - offsetX) / scale, canvas.y - (screen.y - offsetY) / scale};
    }
    // A canvas rectangle (lower-left corner, y up) to screen pixels (x, y = top-left, y down).
    Rect ToScreen(const Rect& r) const {
        return {offsetX + r.x * scale, offsetY + (canvas.y - (r.y + r.h)) * scale, r.w * scale, r.h * scale};
    }
    // The canvas itself in screen pixels.
    Rect CanvasOnScreen() const { return {offsetX, offsetY, canvas.x * scale, canvas.y * scale}; }
};

}  // namespace engine
