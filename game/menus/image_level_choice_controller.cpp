/*
 * Fills a list with pooled picture buttons for the questions whose category id matches the current
 * category and whose type is "image". The category has to be set before SetupLevels runs, because
 * the scan filters by its id. The previous buttons go back to the pool first, so repeated setups
 * don't pile up.
 */
#include "game/menus/image_level_choice_controller.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/data/category.h"
#include "game/data/game_data_manager.h"
#include "game/data/simple_object_pool.h"
#include "game/menus/image_level_button.h"

namespace trivium {

void ImageLevelChoiceController::SetupLevels() {
    ClearLevels();
    GameDataManager* data = GameDataManager::Instance;
    if (!currentCategory || !data || !imageLevelButtonObjectPool) {
        engine::Log::Warning("ImageLevelChoiceController on " + element()->Path() +
                             ": needs a category (SetCategory), the data manager and a pool");
        return;
    }
    for (const Question& q : data->questions) {
        if (q.category != currentCategory->id || q.type != "image") continue;
        engine::Element* e = imageLevelButtonObjectPool->GetObject();
        if (!e) return;
        e->SetParent(imageLevelButtonParent);
        imageLevelButtonGameObjects.push_back(e);
        // The button keeps a pointer to q, so the question list must stay in place for as long as
        // the button uses it.
        if (auto* button = e->GetInChildren<ImageLevelButton>()) button->Setup(q);
    }
}

void ImageLevelChoiceController::ClearLevels() {
    while (!imageLevelButtonGameObjects.empty()) {
        engine::Element* e = imageLevelButtonGameObjects.front();
        imageLevelButtonGameObjects.erase(imageLevelButtonGameObjects.begin());
        if (imageLevelButtonObjectPool) imageLevelButtonObjectPool->ReturnObject(e);
    }
}

void ImageLevelChoiceController::SetCategory(const Category& category) {
    // Only the address is kept: the category must outlive its use here.
    currentCategory = &category;
    if (headingText) headingText->SetText(category.name);
}

}  // namespace trivium
