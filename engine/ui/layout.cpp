/*
 * Turns the tree of rect transforms into canvas positions and answers questions built on them:
 * scale, alpha, visibility and the order of canvases. Frames are not cached, so every query walks
 * up to the root and lays the chain out again from there. ApplyLayoutGroups rewrites the
 * children's rects, so it has to run before frames are read.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/core/element.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace engine {

std::vector<LayoutGroup*> LayoutGroupsOf(World& world);

LayoutFrame RootFrame(const Element* root) {
    LayoutFrame f;
    if (root->Get<Canvas>()) {
        f.local = {0, 0, Canvas::kReferenceResolution.x, Canvas::kReferenceResolution.y};
        return f;
    }
    // A root without a Canvas has no parent rectangle, so its anchors are ignored and
    // anchoredPosition alone places its pivot.
    const RectTransform& rt = root->rect;
    f.local = {-rt.pivot.x * rt.sizeDelta.x, -rt.pivot.y * rt.sizeDelta.y, rt.sizeDelta.x, rt.sizeDelta.y};
    f.toCanvas = {rt.localScale * root->animScale, rt.anchoredPosition + root->animOffset};
    return f;
}

LayoutFrame ComputeFrame(const Element* e) {
    std::vector<const Element*> chain;
    for (const Element* p = e; p; p = p->parent()) chain.push_back(p);
    LayoutFrame f = RootFrame(chain.back());
    // The chain runs from the element to its root, so it is walked backwards, skipping the root
    // that RootFrame did. With three entries i takes 1, then 0; a lone root never enters the loop.
    for (size_t i = chain.size() - 1; i-- > 0;) f = LayoutChild(f, chain[i]->rect, chain[i]->animOffset, chain[i]->animScale);
    return f;
}

Vec2 AccumulatedScale(const Element* e) { return ComputeFrame(e).toCanvas.scale; }

float AccumulatedAlpha(const Element* e) {
    float a = 1;
    for (const Element* p = e; p; p = p->parent()) a *= p->alpha * p->animAlpha;
    return a;
}

bool IsShown(const Element* e) {
    if (!e || !e->activeInHierarchy() || e->destroyPending()) return false;
    const Element* root = e;
    while (root->parent()) root = root->parent();
    if (!root->Get<Canvas>()) return false;
    LayoutFrame f = ComputeFrame(e);
    // A scale of 0 on the element or an ancestor leaves nothing to see.
    if (!f.toCanvas.Invertible()) return false;
    Rect r = f.CanvasRect();
    for (const Element* p = e->parent(); p; p = p->parent())
        if (p->clipChildren) {
            Rect clip = ComputeFrame(p).CanvasRect();
            Rect seen = r.Intersect(clip);
            // An element with no area of its own is not counted as clipped away, so an empty
            // container still passes.
            if ((seen.w <= 0 || seen.h <= 0) && r.w > 0 && r.h > 0) return false;
        }
    return true;
}

std::vector<Element*> CanvasRootsInOrder(const World& world) {
    std::vector<Element*> out;
    for (auto& r : world.roots())
        if (r->Get<Canvas>() && r->activeSelf() && !r->destroyPending()) out.push_back(r.get());
    // The sort is stable, so canvases with equal sortingOrder stay in the order of the world's
    // roots.
    std::stable_sort(out.begin(), out.end(),
                     [](Element* a, Element* b) { return a->Get<Canvas>()->sortingOrder < b->Get<Canvas>()->sortingOrder; });
    return out;
}

void ApplyLayoutGroups(World& world) {
    // Newest first: inner groups (made after their parents) fit their size before the outer ones place them.
    auto groups = LayoutGroupsOf(world);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) (*it)->Arrange();
}

}  // namespace engine
