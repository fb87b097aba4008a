// A screen listing a picture button for every image question of one category, in load order.
// Nothing in the menu flow opens it; the category must be set before it starts.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Element;
class Text;
}  // namespace engine

namespace trivium {

struct Category;
class SimpleObjectPool;

class ImageLevelChoiceController : public engine::Behaviour {
public:
    engine::Text* headingText = nullptr;
    SimpleObjectPool* imageLevelButtonObjectPool = nullptr;
    engine::Element* imageLevelButtonParent = nullptr;
    const Category* currentCategory = nullptr;
    std::vector<engine::Element*> imageLevelButtonGameObjects;

    // Rebuilds the buttons from the pool for the image questions of currentCategory.
    void SetupLevels();
    // Returns every button to the pool, first one first.
    void ClearLevels();
    // Sets the category and the heading; the buttons follow at the next SetupLevels.
    void SetCategory(const Category& category);

protected:
    void Start() override { SetupLevels(); }
};

}  // namespace trivium
