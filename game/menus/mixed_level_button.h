// One button of the level choice: the level's name, "unlocked" or the points still missing, and a
// locked or unlocked picture. A locked level only plays the refusal sound.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/element.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/category.h"

namespace trivium {

class MixedLevelChoiceController;

class MixedLevelButton : public engine::Behaviour {
public:
    // A long name shrinks down to this size before it would break inside a word.
    static constexpr int kNameMinFontSize = 18;
    engine::Element* button = nullptr;  // the visible card, moved left or right
    engine::Text* nameText = nullptr;
    engine::Text* unlockedText = nullptr;
    engine::Image* buttonImage = nullptr;
    const Category* category = nullptr;
    MixedLevelChoiceController* levelChoiceController = nullptr;
    bool unlocked = false;

    // Shows `category` as locked or unlocked by the points of the category shown (parentCategory
    // is not used), on the left (leftPos) or the right.
    void Setup(const Category& category, const Category& parentCategory, int categoryPoints, bool leftPos);
    void HandleClick();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Color nameColor_ = engine::Color::White();
    int nameMaxFontSize_ = 32;  // the laid-out size; a pooled button shrinks from it for each name
};

}  // namespace trivium
