// The image level choice as a scene of its own: a heading and a scrolling grid of the pictures of
// one category's image questions. Nothing in the menus opens it; the gallery shows it.
#pragma once
#include <string>
#include <string_view>

namespace engine {
class Element;
class World;
}  // namespace engine

namespace trivium {

inline constexpr std::string_view kImageLevelChoiceSceneName = "ImageLevelChoice";

// Builds one picture button (the pool's template): a white card holding the question's picture.
engine::Element* BuildImageLevelButton(engine::World& world);
// Registers the scene, listing the image questions of the category `categoryId`.
void RegisterImageLevelChoiceScene(engine::World& world, std::string categoryId);

}  // namespace trivium
