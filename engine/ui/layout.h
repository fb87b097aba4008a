// Where elements are on the canvas: frames computed from rect transforms (and animated offsets and
// scales) down from their canvas, and visits of the drawn trees in draw order.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/rect_transform.h"

namespace engine {

class Element;
class World;
class Canvas;

// The frame of a root: the canvas's reference area for a Canvas root, else its own size at origin.
LayoutFrame RootFrame(const Element* root);
// The element's frame in canvas units, walking up to its root.
LayoutFrame ComputeFrame(const Element* e);
// The element's accumulated scale (its own, its animation's and its ancestors').
Vec2 AccumulatedScale(const Element* e);
// The element's alpha times its ancestors' (including animated alpha).
float AccumulatedAlpha(const Element* e);
// Whether the element is shown: active in the hierarchy, under a canvas, with a scale that is not 0
// and not clipped away. Alpha does not count.
bool IsShown(const Element* e);
// The canvas roots of the world, bottom layer first.
std::vector<Element*> CanvasRootsInOrder(const World& world);
// Arranges the children of every active layout group and scroll view; run before hit tests and drawing.
void ApplyLayoutGroups(World& world);

}  // namespace engine
