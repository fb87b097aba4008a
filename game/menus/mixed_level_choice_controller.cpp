/*
 * Runs the level choice of one category: it fills the heading, takes one pooled button per level,
 * plays the entry and then accepts input. currentCategory has to be set before Setup. setupDone
 * gates the back key and the heading button, and each exit clears it before waiting for its
 * animation. An exit then shows another menu screen, or stores the mode and level and loads the
 * game scene.
 */
#include "game/menus/mixed_level_choice_controller.h"

#include <any>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/scroll_view.h"
#include "game/data/game_data_manager.h"
#include "game/data/simple_object_pool.h"
#include "game/menus/category_choice_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mixed_level_button.h"
#include "game/menus/mixed_level_choice_animations_controller.h"
#include "game/menus/play_state.h"
#include "game/round/game_mode.h"
#include "game/services/sound_manager.h"

namespace trivium {
namespace {
// Fixed, while the entry animation lasts 0.1 x n + 0.5 s: five levels fill it exactly.
constexpr double kFinishSetupDelay = 1.0;
}

void MixedLevelChoiceController::Start() { setupDone = false; }

void MixedLevelChoiceController::Setup() {
    if (!currentCategory) {
        engine::Log::Warning("MixedLevelChoiceController on " + element()->Path() +
                             ": no category to show; the content needs a category \"general\" (or a valid button id)");
        return;
    }
    // The heading comes first because it works out categoryPoints, which SetupLevels hands to each
    // button to decide whether its level is unlocked.
    SetupHeading();
    SetupLevels();
    StartRoutine(animationsController->FromCategoryChoice(levelButtonGameObjects));
    Invoke(kFinishSetupDelay, [this] { FinishSetup(); });
}

void MixedLevelChoiceController::SetupHeading() {
    // GoToGame shrinks the logo, so each setup puts it back in its visible state.
    PlayAnimationState(LogoImage, "visible");
    // Zeroed first, so a category without an entry shows 0 and not the points of the category
    // shown before.
    categoryPoints = 0;
    if (const GameDataManager* data = GameDataManager::Instance) {
        auto entry = data->categoryPoints.find(currentCategory->id);
        if (entry != data->categoryPoints.end()) categoryPoints = entry->second;
    }
    if (CategoryPointsText) CategoryPointsText->SetText("POINTS SCORED: " + std::to_string(categoryPoints));
    if (CategoryNameText) CategoryNameText->SetText(currentCategory->name);
}

void MixedLevelChoiceController::SetupLevels() {
    ClearLevels();
    bool firstOpen = false;
    for (size_t i = 0; i < currentCategory->categories.size(); ++i) {
        engine::Element* levelButton = levelButtonObjectPool->GetObject();
        // With no template set the pool gives nothing; the buttons made so far stay listed, so the
        // next ClearLevels still returns them.
        if (!levelButton) return;
        levelButton->SetParent(levelButtonParent, false);
        levelButtonGameObjects.push_back(levelButton);
        auto* mixedLevelButton = levelButton->GetInChildren<MixedLevelButton>();
        // Even indexes go left: levels 0, 2 and 4 on the left, 1, 3 and 5 on the right.
        if (mixedLevelButton)
            mixedLevelButton->Setup(currentCategory->categories[i], *currentCategory, categoryPoints, i % 2 == 0);
        // The keyboard's focus starts on the first level that plays.
        if (auto* button = levelButton->GetInChildren<engine::Button>()) {
            // True for one button at most: with levels locked, unlocked, unlocked the calls pass
            // false, true, false.
            world().input().SetMainButton(button->element(), mixedLevelButton && mixedLevelButton->unlocked && !firstOpen);
            if (mixedLevelButton && mixedLevelButton->unlocked) firstOpen = true;
        }
    }
    // A list left scrolled down would hide the first levels, or sit past the end of a shorter
    // category's list: every setup starts at the top.
    if (engine::Element* list = levelButtonParent ? levelButtonParent->parent() : nullptr)
        if (auto* scroll = list->Get<engine::ScrollView>()) scroll->ScrollToTop();
}

// Returns from the front because the pool hands out the longest waiting element first, so the
// buttons keep their relative order when they are drawn again.
void MixedLevelChoiceController::ClearLevels() {
    while (!levelButtonGameObjects.empty()) {
        levelButtonObjectPool->ReturnObject(levelButtonGameObjects.front());
        levelButtonGameObjects.erase(levelButtonGameObjects.begin());
    }
}

void MixedLevelChoiceController::FinishSetup() { setupDone = true; }

void MixedLevelChoiceController::Update() {
    if (world().input().GetBackKeyDown()) GoBack();
}

void MixedLevelChoiceController::GoBack() {
    if (!setupDone) return;
    SoundManager::Click();
    StartRoutine(GoToPreviousScreen());
}

// The menu is made active before its Setup, which animates the buttons in and accepts clicks only
// after its own delay.
engine::Routine MixedLevelChoiceController::GoToPreviousScreen() {
    setupDone = false;
    co_await animationsController->GoToCategoryChoice(levelButtonGameObjects);
    MixedLevelChoice->SetActive(false);
    MainMenu->SetActive(true);
    if (auto* mainMenu = MainMenu->Get<MainMenuController>()) mainMenu->Setup();
}

void MixedLevelChoiceController::OnClickLevel(const Category& category) { StartRoutine(GoToNextScreen(&category)); }

// The pointer is held through the animation and then stored for the next scene, so the category
// must outlive this screen.
engine::Routine MixedLevelChoiceController::GoToNextScreen(const Category* category) {
    setupDone = false;
    co_await animationsController->GoToGame(levelButtonGameObjects);
    if (GameDataManager* data = GameDataManager::Instance) {
        // Both properties are set before the scene loads; the main menu later takes the two
        // together as the sign that a game was just left.
        data->setProperty("game_mode", GameMode::MIXED_ROUND);
        data->setProperty("game_category", category);
    }
    world().scenes().LoadScene("GameScene");
}

void MixedLevelChoiceController::OnClickHeadingButton() {
    if (!setupDone) return;
    // Checked before the sound and the animation, since GoToCategoryChoice uses the pointer
    // without a test of its own.
    if (!CategoryChoice) {
        engine::Log::Warning("MixedLevelChoiceController on " + element()->Path() +
                             ": no CategoryChoice screen; wire it in the menu scene");
        return;
    }
    SoundManager::Click();
    StartRoutine(GoToCategoryChoice());
}

engine::Routine MixedLevelChoiceController::GoToCategoryChoice() {
    setupDone = false;
    co_await animationsController->GoToCategoryChoice(levelButtonGameObjects);
    MixedLevelChoice->SetActive(false);
    CategoryChoice->SetActive(true);
    if (auto* categoryChoice = CategoryChoice->Get<CategoryChoiceController>()) categoryChoice->FromMixedLevelChoice();
}

}  // namespace trivium
