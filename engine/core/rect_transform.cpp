/*
 * Turns anchors, pivot and size delta into a child's rectangle around its own pivot, and chains
 * its offset and scale onto the parent's transform to canvas units.
 */
#include "engine/core/rect_transform.h"

namespace engine {

LayoutFrame LayoutChild(const LayoutFrame& parent, const RectTransform& rt, Vec2 extraOffset, Vec2 extraScale) {
    const Rect& pr = parent.local;
    Vec2 aMin{pr.x + rt.anchorMin.x * pr.w, pr.y + rt.anchorMin.y * pr.h};
    Vec2 aMax{pr.x + rt.anchorMax.x * pr.w, pr.y + rt.anchorMax.y * pr.h};
    // Anchors at 0 and 1 in a 200 wide parent with sizeDelta.x -20 give 180.
    Vec2 size{aMax.x - aMin.x + rt.sizeDelta.x, aMax.y - aMin.y + rt.sizeDelta.y};
    Vec2 reference{aMin.x + (aMax.x - aMin.x) * rt.pivot.x, aMin.y + (aMax.y - aMin.y) * rt.pivot.y};
    Vec2 origin = reference + rt.anchoredPosition + extraOffset;
    Affine local{rt.localScale * extraScale, origin};
    LayoutFrame f;
    f.local = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
    f.toCanvas = parent.toCanvas.Then(local);
    return f;
}

}  // namespace engine
