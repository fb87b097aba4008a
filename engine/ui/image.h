// An image: a picture (stretched or 9-sliced) or, with no picture, a plain rectangle of its colour.
// A full-screen transparent Image is how an overlay swallows touches.
#pragma once
#include "engine/core/picture.h"
#include "engine/ui/graphic.h"

namespace engine {

struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // in picture pixels
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    Picture picture;     // none: a plain colour
    Type type = Type::Simple;
    SliceBorder border;  // for Sliced
    // Layout units per picture pixel of the slice borders (2 makes the corners twice as big).
    float borderScale = 1;
    // Keep the picture's proportions inside the rectangle, centred.
    bool preserveAspect = false;

    // Sizes the element to the picture's pixel size (1 unit per pixel).
    void SetNativeSize();
};

}  // namespace engine
