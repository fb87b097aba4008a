// A text picture of what is on screen: the shown elements, one a line and indented by depth, with
// their texts. For scripts, tests and the desktop program's event log; it draws nothing.
#pragma once
#include <string>

namespace engine {

class World;

// Every shown element of the drawn layers, bottom layer first, as "  Name: \"text\"" lines.
std::string DumpShownTree(World& world);

}  // namespace engine
