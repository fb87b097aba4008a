// A text picture of what is on screen: the shown elements, one a line and indented by depth, with
// their texts. For scripts, tests and the desktop program's event log; it draws nothing.
#pragma once
#include <string>

namespace engine {

class World;

// Every shown element of the drawn layers, bottom layer first, as "  Name: \"text\"" lines.
std::string DumpShownTree(World& world);
// The same with each element's place on the 720 x 1280 canvas, screen-style (origin top left, y
// down) after the name: "  Name [x y w h]: \"text\"". For tests that point at elements from outside.
std::string DumpShownTreeWithPlaces(World& world);

}  // namespace engine
