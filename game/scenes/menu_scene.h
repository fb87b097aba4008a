// The menu scene ("MenuScene"): the long-lived managers' elements (data, sound, advertising, made in
// that order so they start in that order), and the main menu, level choice and category choice
// screens with their controllers wired.
#pragma once
#include <array>
#include <string_view>

#include "engine/scene/scene_manager.h"

namespace engine {
class World;
}

namespace trivium {

inline constexpr std::string_view kMenuSceneName = "MenuScene";
// The categories of the category choice's three buttons, in screen order.
inline constexpr std::array<std::string_view, 3> kCategoryChoiceIds = {"general", "history", "geography"};

void BuildMenuScene(engine::World& world);
// The level choice's button: a row holding the card ("Button") that is moved left or right.
engine::Element* BuildLevelButton(engine::World& world);

}  // namespace trivium
