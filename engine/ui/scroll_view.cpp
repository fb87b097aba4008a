#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/element.h"
#include "engine/ui/layout.h"

namespace engine {

void ScrollView::Awake() {
    element()->clipChildren = true;
    if (!content) content = element()->GetChild(0);
}

float ScrollView::ScrollRange() const {
    if (!content) return 0;
    float viewH = ComputeFrame(element()).local.h;
    float contentH = ComputeFrame(content).local.h;
    return std::max(0.f, contentH - viewH);
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!content) return;
    Vec2 scale = AccumulatedScale(element());
    float dy = scale.y != 0 ? e.delta.y / scale.y : 0;
    MoveBy(dy);
}

void ScrollView::OnScroll(const PointerEvent& e) {
    // Turning the wheel away from the user goes back towards the top, as in every desktop list.
    MoveBy(-e.scroll.y * wheelStep);
}

void ScrollView::MoveBy(float dy) {
    if (!content) return;
    // The content is anchored at the top: 0 shows its top, the range shows its bottom.
    content->rect.anchoredPosition.y = std::clamp(content->rect.anchoredPosition.y + dy, 0.f, ScrollRange());
}

bool ScrollView::ScrollIntoView(const Element* e, float margin) {
    if (!content || !e || e == content || !e->IsChildOf(content)) return false;
    Vec2 scale = AccumulatedScale(element());
    if (scale.y == 0) return false;
    Rect view = ComputeFrame(element()).CanvasRect();
    Rect r = ComputeFrame(e).CanvasRect();
    r = {r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin};
    // Canvas y grows upwards; moving the content by +d raises it by d view units.
    float canvasDy = 0;
    if (r.y + r.h > view.y + view.h || r.h > view.h) canvasDy = (view.y + view.h) - (r.y + r.h);
    else if (r.y < view.y) canvasDy = view.y - r.y;
    MoveBy(canvasDy / scale.y);
    return true;
}

void ScrollView::ScrollToTop() {
    if (content) content->rect.anchoredPosition.y = 0;
}

}  // namespace engine
