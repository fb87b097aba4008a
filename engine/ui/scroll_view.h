// A vertical scroll view: the element clips its children; its first child is the content, moved up
// and down by dragging anywhere on it or by the mouse wheel over it, and kept within its own height.
#pragma once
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
    void OnDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;
    // Back to the top.
    void ScrollToTop();
    // How far the content can move: its height beyond the view's, or 0.
    float ScrollRange() const;
    // Scrolls the least distance that shows all of `e` and `margin` canvas units around it (or as
    // much as the view holds), for keys that reach what is scrolled away; false, and nothing
    // moves, when `e` is not in the content.
    bool ScrollIntoView(const Element* e, float margin = 0);

protected:
    void Awake() override;

private:
    void MoveBy(float dy);
};

}  // namespace engine
