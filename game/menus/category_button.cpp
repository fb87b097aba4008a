/*
 * Fills a category button from the loaded content and passes its clicks on. Start finds the
 * controller and writes the labels; HandleClick then hands CategoryId to that controller, which
 * decides whether the click counts.
 */
#include "game/menus/category_button.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/game_data_manager.h"
#include "game/menus/category_choice_controller.h"
#include "game/panels/abcd_question_view.h"

namespace trivium {

void CategoryButton::Start() {
    // Searches from this element upwards and stops at the nearest controller; one that is already
    // assigned is kept.
    for (engine::Element* e = element(); e && !categoryChoiceController; e = e->parent())
        categoryChoiceController = e->Get<CategoryChoiceController>();
    if (!categoryChoiceController)
        if (engine::Element* screen = world().Find("CategoryChoice"))
            categoryChoiceController = screen->Get<CategoryChoiceController>();
    if (GameDataManager::Instance)
        if (const Category* category = GameDataManager::Instance->GetCategory(CategoryId)) {
            for (engine::Text* text : nameTexts) {
                text->SetText(category->name);
                // Measured after the new text is set. The size from the layout is the upper limit,
                // so a name is only ever made smaller.
                engine::Rect box = engine::ComputeFrame(text->element()).local;
                FitFontSizeKeepingWords(*text, {box.w, box.h}, text->fontSize, kNameMinFontSize);
            }
            size_t levels = category->categories.size();
            if (levelCountText)
                levelCountText->SetText(std::to_string(levels) + (levels == 1 ? " level" : " levels"));
        }
}

void CategoryButton::HandleClick() {
    if (!categoryChoiceController) {
        engine::Log::Warning("CategoryButton on " + element()->Path() +
                             ": no CategoryChoiceController above it; place the button under CategoryChoice");
        return;
    }
    // The id is passed unchecked; the controller looks it up and ignores an unknown one.
    categoryChoiceController->OnClickCategory(CategoryId);
}

}  // namespace trivium
