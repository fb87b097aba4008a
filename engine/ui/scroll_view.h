// A vertical scroll view: the element clips its children; its first child is the content, moved up
// and down by dragging anywhere on it and kept within its own height.
#pragma once
#include "engine/core/component.h"
#include "engine/input/pointer.h"

namespace engine {

class Element;

class ScrollView : public Component, public IDragHandler {
public:
    // The scrolled child; defaults to the first child.
    Element* content = nullptr;
    void OnDrag(const PointerEvent& e) override;
    // Back to the top.
    void ScrollToTop();
    // How far the content can move: its height beyond the view's, or 0.
    float ScrollRange() const;

protected:
    void Awake() override;
};

}  // namespace engine
