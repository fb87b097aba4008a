// The scenes the program runs: one registrar that adds them all to a world, and the name of the
// one it starts on. The desktop and headless runs both go through here.
#pragma once
#include <string>

namespace engine {
class World;
}

namespace app {

// Registers every scene of the program with the world's scene manager.
void RegisterScenes(engine::World& world);
// The scene the program starts on.
std::string FirstSceneName();

}  // namespace app
