// Where an element sits inside its parent: anchors, pivot, anchored position, size delta, scale.
// Layout units are the canvas's (720 x 1280 reference), y grows upwards as in most UI toolkits.
#pragma once
#include "engine/core/geometry.h"

namespace engine {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // the pivot's offset from the anchors' reference point
    Vec2 sizeDelta{100, 100};     // size added to the anchors' span
    Vec2 localScale{1, 1};

    // Both anchors at one point of the parent, with a fixed size.
    static RectTransform At(Vec2 anchor, Vec2 position, Vec2 size) {
        RectTransform r;
        r.anchorMin = r.anchorMax = anchor;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return r;
    }
    // Filling the parent, inset by nothing.
    static RectTransform Stretch() {
        RectTransform r;
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
        return r;
    }
};

// The result of laying out one element: its rectangle in its own space (origin at the pivot)
// and the transform from that space to canvas units.
struct LayoutFrame {
    Rect local;
    Affine toCanvas;
    Rect CanvasRect() const { return toCanvas.ApplyRect(local); }
};

// Lays out a child inside its parent's frame. `extraOffset` and `extraScale` are the animated
// position offset and scale, applied on top of the rect transform's own.
LayoutFrame LayoutChild(const LayoutFrame& parent, const RectTransform& rt, Vec2 extraOffset = {0, 0},
                        Vec2 extraScale = {1, 1});

}  // namespace engine
