// The game's two scenes by name, for a host to register before it starts "MenuScene".
#pragma once

namespace engine {
class World;
}

namespace trivium {

// Registers "MenuScene" (the first scene) and "GameScene" with the world's scene manager.
void RegisterGameScenes(engine::World& world);

}  // namespace trivium
