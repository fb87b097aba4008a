#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/element.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/layout.h"

namespace engine {

void ScrollView::Awake() {
    element()->clipChildren = true;
    if (!content) content = element()->GetChild(0);
}

void ScrollView::OnDisable() {
    flingSpeed_ = 0;
    samples_.clear();
}

float ScrollView::ScrollRange() const {
    if (!content) return 0;
    float viewH = ComputeFrame(element()).local.h;
    float contentH = ComputeFrame(content).local.h;
    return std::max(0.f, contentH - viewH);
}

float ScrollView::Offset() const { return content ? content->rect.anchoredPosition.y : 0; }

bool ScrollView::OnPotentialDrag(const PointerEvent& e) {
    // A finger on a moving list stops it; that touch is for the list, not for a button in it.
    const bool moving = flingSpeed_ != 0;
    flingSpeed_ = 0;
    // The drag, if one comes, moves the content from here and now: the slop's wait is no speed.
    samples_.clear();
    NoteSample(e.time);
    return moving;
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    flingSpeed_ = 0;
    if (samples_.empty()) NoteSample(e.time);
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!content) return;
    Vec2 scale = AccumulatedScale(element());
    float dy = scale.y != 0 ? e.delta.y / scale.y : 0;
    MoveBy(dy);
    NoteSample(e.time);
}

void ScrollView::NoteSample(double at) {
    samples_.push_back({at, Offset()});
    // Kept: the samples of the window, and the last one before it (where the window starts).
    while (samples_.size() > 2 && samples_[1].at < at - kVelocityWindow) samples_.erase(samples_.begin());
}

void ScrollView::OnEndDrag(const PointerEvent& e) {
    NoteSample(e.time);
    const Sample& last = samples_.back();
    // A finger that stopped before it lifted leaves no sample in the window but the lift itself.
    const Sample* first = nullptr;
    for (const Sample& s : samples_)
        if (s.at >= last.at - kVelocityWindow - Time::kEpsilon) {
            first = &s;
            break;
        }
    samples_.clear();
    if (!first || last.at - first->at <= Time::kEpsilon) return;
    float speed = static_cast<float>((last.offset - first->offset) / (last.at - first->at));
    if (std::fabs(speed) < kMinFlingSpeed) return;
    flingSpeed_ = std::clamp(speed, -kMaxFlingSpeed, kMaxFlingSpeed);
    world().AddAnimating(this);  // keeps the loop awake while the content moves
}

bool ScrollView::StepMotion(const Time& time) {
    if (flingSpeed_ == 0) return false;
    if (!isActiveAndEnabled() || !content) {
        flingSpeed_ = 0;
        return false;
    }
    // The exact path of an exponential slow-down, so the distance does not depend on the frame rate.
    const double dt = time.unscaledDeltaTime();
    const double decay = std::exp(-dt / kFlingTimeConstant);
    const float want = static_cast<float>(flingSpeed_ * kFlingTimeConstant * (1 - decay));
    const float moved = MoveBy(want);
    flingSpeed_ = static_cast<float>(flingSpeed_ * decay);
    // At an end, or slow enough to call it still.
    if (std::fabs(moved) < std::fabs(want) - 1e-4f || std::fabs(flingSpeed_) < kMinFlingSpeed) flingSpeed_ = 0;
    return flingSpeed_ != 0;
}

void ScrollView::OnScroll(const PointerEvent& e) {
    flingSpeed_ = 0;
    // Turning the wheel away from the user goes back towards the top, as in every desktop list.
    MoveBy(-e.scroll.y * wheelStep);
}

float ScrollView::MoveBy(float dy) {
    if (!content) return 0;
    // The content is anchored at the top: 0 shows its top, the range shows its bottom.
    const float before = content->rect.anchoredPosition.y;
    content->rect.anchoredPosition.y = std::clamp(before + dy, 0.f, ScrollRange());
    return content->rect.anchoredPosition.y - before;
}

bool ScrollView::ScrollIntoView(const Element* e, float margin) {
    if (!content || !e || e == content || !e->IsChildOf(content)) return false;
    flingSpeed_ = 0;  // a fling would carry the key's scroll on past what it showed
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
    flingSpeed_ = 0;
    if (content) content->rect.anchoredPosition.y = 0;
}

}  // namespace engine
