// The root of a drawn tree: a 720 x 1280 reference area scaled to the window by the host. Canvases
// are drawn and hit-tested in layers by sorting order (the scene's, then the persistent overlay).
#pragma once
#include "engine/core/component.h"
#include "engine/core/geometry.h"

namespace engine {

class Canvas : public Component {
public:
    explicit Canvas(int order = 0) : sortingOrder(order) {}
    static constexpr Vec2 kReferenceResolution{720, 1280};
    int sortingOrder = 0;
};

}  // namespace engine
