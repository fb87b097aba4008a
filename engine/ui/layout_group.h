// Layout groups arrange their active children in order: a vertical list or a grid. They only set
// the children's rect transforms, once per frame before input and drawing.
#pragma once
#include "engine/core/component.h"
#include "engine/core/geometry.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    // Arranges the children now.
    virtual void Arrange() = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Children top to bottom, each at its own height, centred horizontally (or stretched to the width).
class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool stretchWidth = false;
    // Grows or shrinks the element's own height to fit the children (a scroll view's content).
    bool fitHeight = false;
    void Arrange() override;
};

// Children in rows of `columns` cells of one size, left to right then top to bottom, the grid
// centred horizontally in the element.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 1;
    // Sets the element's own height to its rows (a scroll view's content).
    bool fitHeight = false;
    void Arrange() override;
};

}  // namespace engine
