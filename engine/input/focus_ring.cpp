#include "engine/input/focus_ring.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

void FocusRing::Awake() {
    if (!ring) ring = element()->Find("Ring");
    if (!ring) Log::Warning("FocusRing on " + element()->Path() + " has no \"Ring\" child; add the ring's image below it");
    if (!ring) return;
    // Drawn over the focused button, it must never take the tap meant for it.
    for (Graphic* g : ring->GetAllInChildren<Graphic>(true)) g->raycastTarget = false;
    ring->SetActive(false);
}

void FocusRing::Update() {
    if (!ring) return;
    Element* focused = world().input().focused();
    Rect target = focused ? ComputeFrame(focused).CanvasRect() : Rect{};
    // Half out of a scrolled list, the ring would stand over what lies outside it: wait until the
    // focused button and the ring round it are back in view.
    bool inView = focused && IsShown(focused);
    const Rect drawn{target.x - margin, target.y - margin, target.w + 2 * margin, target.h + 2 * margin};
    for (const Element* p = focused ? focused->parent() : nullptr; inView && p; p = p->parent())
        if (p->clipChildren) {
            Rect clip = ComputeFrame(p).CanvasRect();
            inView = drawn.y >= clip.y - 0.5f && drawn.y + drawn.h <= clip.y + clip.h + 0.5f &&
                     drawn.x >= clip.x - 0.5f && drawn.x + drawn.w <= clip.x + clip.w + 0.5f;
        }
    if (!inView) {
        if (ring->activeSelf()) ring->SetActive(false);
        return;
    }
    // Into this element's own space; the ring's anchors sit at its centre.
    LayoutFrame frame = ComputeFrame(element());
    Vec2 centre = frame.toCanvas.Inverse(target.Center());
    Vec2 origin = frame.local.Center();
    ring->rect = RectTransform::At({0.5f, 0.5f}, centre - origin, {target.w + 2 * margin, target.h + 2 * margin});
    if (!ring->activeSelf()) ring->SetActive(true);
}

}  // namespace engine
