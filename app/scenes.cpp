#include "app/scenes.h"

#include "app/demo_scene.h"
#include "game/scenes/choice_panels_layout.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/image_level_choice_scene.h"
#include "game/scenes/keyboard_panels_layout.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/round_layout.h"

namespace app {

void RegisterScenes(engine::World& world) {
    trivium::RegisterGameScenes(world);
    // The engine's drawing showcase stays reachable for the gallery (`# scene: Demo`).
    RegisterDemoScene(world);
    // The round's screens played to each state, for the gallery (`# scene: RoundPreviewScore`, ...).
    trivium::RegisterRoundPreviews(world);
    // The choice panels with sample questions, for the gallery (`# scene: PanelChoiceTextABCD`, ...).
    trivium::RegisterChoicePanelPreviews(world);
    trivium::RegisterKeyboardPanelPreviews(world);
    // The flags of the geography level, the one screen no menu opens (`# scene: ImageLevelChoice`).
    trivium::RegisterImageLevelChoiceScene(world, "geography-1");
}

std::string FirstSceneName() { return std::string(trivium::kMenuSceneName); }

}  // namespace app
