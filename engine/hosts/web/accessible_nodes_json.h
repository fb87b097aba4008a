// The accessibility tree's nodes as the page's mirror reads them: one JSON array, names as JSON
// strings (the page sets them as text, never as markup). Only the emscripten build compiles this.
#pragma once
#include <string>
#include <vector>

#include "engine/input/accessibility_tree.h"

namespace engine::browser {

// [{"id":7,"role":"button","name":"Play","x":..,"y":..,"w":..,"h":..,"presses":true,
//   "focused":false,"live":false}, ...] with places in canvas units, origin top left.
std::string AccessibleNodesJson(const std::vector<AccessibleNode>& nodes);

}  // namespace engine::browser
