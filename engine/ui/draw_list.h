// The drawn scene flattened into commands in draw order (canvas layers, then sibling order), with
// colours, inherited alpha, animated scale and clipping resolved. Renderers only rasterise it.
#pragma once
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/picture.h"
#include "engine/ui/image.h"

namespace engine {

class World;
class Text;

struct DrawCommand {
    enum class Kind { Fill, Picture, Text, PushClip, PopClip };
    Kind kind = Kind::Fill;
    Rect rect;           // canvas units, y up
    Color color;         // final colour, alpha included
    Picture picture;
    Image::Type imageType = Image::Type::Simple;
    SliceBorder border;
    float borderScale = 1;
    bool preserveAspect = false;
    const Text* text = nullptr;
    Vec2 scale{1, 1};    // the element's accumulated scale (text is laid out unscaled, then scaled)
};

// Fills `out` (cleared first) with the commands for one frame.
void BuildDrawList(World& world, std::vector<DrawCommand>& out);

}  // namespace engine
