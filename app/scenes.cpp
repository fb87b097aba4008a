#include "app/scenes.h"

#include "app/demo_scene.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/menu_scene.h"

namespace app {

void RegisterScenes(engine::World& world) {
    trivium::RegisterGameScenes(world);
    // The engine's drawing showcase stays reachable for the gallery (`# scene: Demo`).
    RegisterDemoScene(world);
}

std::string FirstSceneName() { return std::string(trivium::kMenuSceneName); }

}  // namespace app
