// The shown element tree as text, one element a line indented by depth, with the text it shows:
// what the script runner's dump prints, for hosts without a test driver.
#pragma once
#include <string>

namespace engine {
class World;
}

namespace app {

std::string DumpShownTree(engine::World& world);

}  // namespace app
