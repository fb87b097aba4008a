/*
 * Ties each scene name to the function that builds it, so the world's scene manager can build
 * either by name.
 */
#include "game/scenes/game_scenes.h"

#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/menu_scene.h"

namespace trivium {

void RegisterGameScenes(engine::World& world) {
    world.scenes().Register(std::string(kMenuSceneName), BuildMenuScene);
    world.scenes().Register(std::string(kGameSceneName), BuildGameScene);
}

}  // namespace trivium
