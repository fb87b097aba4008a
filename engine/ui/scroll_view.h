// A vertical scroll view: the element clips its children; its first child is the content, moved up
// and down by dragging anywhere on it or by the mouse wheel over it, and kept within its own height.
// A drag that ends while the finger still moves flings the content on, slowing to a stop, never
// past the ends; a finger on the moving content catches it. It does not scroll sideways or bounce.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"

namespace engine {

class Element;

class ScrollView : public Component, public IDragHandler, public IScrollHandler {
public:
    // The scrolled child; defaults to the first child.
    Element* content = nullptr;
    // How far one wheel notch moves the content, in this view's units.
    float wheelStep = 120;
    // A fling's speed falls by e every kFlingTimeConstant seconds, so it travels that many seconds'
    // worth of its starting speed in all; slower than kMinFlingSpeed (units a second) it stops.
    static constexpr double kFlingTimeConstant = 0.35;
    static constexpr float kMinFlingSpeed = 100;
    static constexpr float kMaxFlingSpeed = 6000;
    // The release speed is the content's movement over this last stretch of the drag.
    static constexpr double kVelocityWindow = 0.1;

    bool OnPotentialDrag(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;
    // Back to the top, stopping any fling.
    void ScrollToTop();
    // How far the content can move: its height beyond the view's, or 0.
    float ScrollRange() const;
    // The fling's speed in this view's units a second (y up), or 0 when the content is not flung.
    float flingSpeed() const { return flingSpeed_; }

    // Moves a fling on; false once it has stopped. Called by the frame loop.
    bool StepMotion(const Time& time) override;
    // Scrolls the least distance that shows all of `e` and `margin` canvas units around it (or as
    // much as the view holds), for keys that reach what is scrolled away; false, and nothing
    // moves, when `e` is not in the content.
    bool ScrollIntoView(const Element* e, float margin = 0);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // Moves the content by `dy` within its range; the movement actually made.
    float MoveBy(float dy);
    float Offset() const;
    void NoteSample(double at);

    struct Sample {
        double at;     // real clock
        float offset;  // the content's position then
    };
    std::vector<Sample> samples_;
    float flingSpeed_ = 0;
};

}  // namespace engine
