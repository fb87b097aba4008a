// A button of the category choice, naming one category of the tree by its id. It shows that
// category's name once the content is loaded.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace trivium {

class CategoryChoiceController;

class CategoryButton : public engine::Behaviour {
public:
    // A long name shrinks down to this size before it would break inside a word.
    static constexpr int kNameMinFontSize = 20;
    std::string CategoryId;  // set with the screen layout
    CategoryChoiceController* categoryChoiceController = nullptr;
    // The label (and its shadow) that show the category's name; left as laid out when the id
    // names no category.
    std::vector<engine::Text*> nameTexts;
    // Shows how many levels the category has ("6 levels"); optional.
    engine::Text* levelCountText = nullptr;

    void HandleClick();

protected:
    void Start() override;
};

}  // namespace trivium
