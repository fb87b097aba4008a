/*
 * Gives an element its picture's size in layout units.
 */
#include "engine/ui/image.h"

#include "engine/core/element.h"

namespace engine {

void Image::SetNativeSize() {
    if (!IsValid(picture)) return;
    auto& rt = element()->rect;
    // With the anchors at one point, sizeDelta is the whole size instead of an addition to their
    // span.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
}

}  // namespace engine
