/*
 * Moves the player between the main menu, the category choice and the level choice. Setup or
 * FromMixedLevelChoice starts the entry animation and, after a delay, sets setupDone, which opens
 * the screen to input. A click or the back key closes it again, awaits the exit animation, then
 * switches the screens and sets up the next one.
 */
#include "game/menus/category_choice_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/data/game_data_manager.h"
#include "game/menus/category_choice_animations_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mixed_level_choice_controller.h"
#include "game/services/sound_manager.h"

namespace trivium {
namespace {
// Input opens after the last button has started to appear at 0.4 s, but before the entry routine
// ends at 0.9 s.
constexpr double kFinishSetupDelay = 0.6;
}

void CategoryChoiceController::Start() { setupDone = false; }

void CategoryChoiceController::Setup() {
    StartRoutine(animationsController->FromMainMenu());
    Invoke(kFinishSetupDelay, [this] { FinishSetup(); });
}

void CategoryChoiceController::FromMixedLevelChoice() {
    StartRoutine(animationsController->FromMixedLevelChoice());
    Invoke(kFinishSetupDelay, [this] { FinishSetup(); });
}

void CategoryChoiceController::FinishSetup() { setupDone = true; }

void CategoryChoiceController::Update() {
    if (world().input().GetBackKeyDown()) GoBack();
}

void CategoryChoiceController::GoBack() {
    // Ignores the back key during the entry delay and once an exit has begun, so two exits cannot
    // overlap.
    if (!setupDone) return;
    SoundManager::Click();
    StartRoutine(GoToPreviousScreen());
}

engine::Routine CategoryChoiceController::GoToPreviousScreen() {
    setupDone = false;
    co_await animationsController->GoToMainMenu();
    CategoryChoice->SetActive(false);
    MainMenu->SetActive(true);
    if (auto* mainMenu = MainMenu->Get<MainMenuController>()) mainMenu->Setup();
}

void CategoryChoiceController::OnClickCategory(const std::string& categoryId) {
    if (!setupDone) return;
    const Category* category =
        GameDataManager::Instance ? GameDataManager::GetCategory(categoryId, GameDataManager::Instance->categories) : nullptr;
    if (!category) {
        // The level choice would have nothing to show; the button stays as it is.
        engine::Log::Warning("CategoryChoiceController on " + element()->Path() + ": no category \"" + categoryId +
                             "\"; give the category button an id from categories.json");
        return;
    }
    // Cleared only once the category is known to exist, so a button with an unknown id leaves the
    // screen usable.
    setupDone = false;
    SoundManager::Click();
    StartRoutine(GoToNextScreen(category));
}

// The category is kept as a pointer across the animation, so it must stay valid until the level
// choice opens.
engine::Routine CategoryChoiceController::GoToNextScreen(const Category* category) {
    setupDone = false;
    co_await animationsController->GoToMixedLevelChoice();
    CategoryChoice->SetActive(false);
    OpenLevelChoice(category);
}

// Opens the level choice directly, without the exit animation; any other game mode does nothing.
void CategoryChoiceController::ShowCategory(GameMode gameMode, const Category& category) {
    if (gameMode == GameMode::MIXED_ROUND) OpenLevelChoice(&category);
}

void CategoryChoiceController::OpenLevelChoice(const Category* category) {
    MixedLevelChoice->SetActive(true);
    auto* levelChoice = MixedLevelChoice->Get<MixedLevelChoiceController>();
    if (!levelChoice) {
        engine::Log::Warning(MixedLevelChoice->Path() + " has no MixedLevelChoiceController; add it in the menu scene");
        return;
    }
    // Assigned before Setup, so that the category is already in place when the level choice
    // prepares itself.
    levelChoice->currentCategory = category;
    levelChoice->Setup();
}

}  // namespace trivium
