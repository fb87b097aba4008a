/*
 * Runs the first screen and hands over to the level choice by two paths: a start click, which
 * awaits the hide animation, and a return from a game, which Start detects through two properties
 * of GameDataManager. Both end in OpenLevelChoice with the category "general". setupDone gates the
 * start and rate clicks; both paths clear it, and it comes back through Setup and FinishSetup.
 */
#include "game/menus/main_menu_controller.h"

#include <any>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "game/data/game_data_manager.h"
#include "game/menus/main_menu_animations_controller.h"
#include "game/menus/mixed_level_choice_controller.h"
#include "game/menus/store_links.h"
#include "game/services/sound_manager.h"
#include "game/settings.h"

namespace trivium {
namespace {
// 0.1 s longer than the wait in ShowButtons, so clicks are accepted only after the show
// animation's time is over.
constexpr double kFinishSetupDelay = 0.6;
}

void MainMenuController::Awake() { world().input().multiTouchEnabled = false; }

void MainMenuController::Start() {
    setupDone = true;
    if (IsReturningFromGame()) HandleReturningFromGame();
}

bool MainMenuController::IsReturningFromGame() const {
    GameDataManager* data = GameDataManager::Instance;
    if (!data) return false;
    bool mode = data->getProperty("game_mode").has_value();
    auto category = data->getProperty<const Category*>("game_category");
    // The category is tested twice, once for a stored value and once for a null pointer inside it,
    // so a stored null doesn't count as a return.
    return mode && category && *category;
}

void MainMenuController::HandleReturningFromGame() {
    // Needs a true IsReturningFromGame first, which has shown that Instance isn't null. Both
    // properties are emptied before the lookup, so the next start of the menu isn't taken for a
    // return even if "general" is missing.
    GameDataManager::Instance->setProperty("game_mode", std::any{});
    GameDataManager::Instance->setProperty("game_category", std::any{});
    const Category* general = General();
    if (!general) return;
    // Left without its buttons ever being pressed: they wake only through Setup and FinishSetup
    // when the player comes back, as after a start.
    setupDone = false;
    MainMenu->SetActive(false);
    OpenLevelChoice(*general);
}

const Category* MainMenuController::General() const {
    const Category* general = GameDataManager::Instance ? GameDataManager::Instance->GetCategory("general") : nullptr;
    if (!general)
        engine::Log::Warning("MainMenuController on " + element()->Path() +
                             ": the content has no category \"general\" for the level choice; add it to categories.json");
    return general;
}

void MainMenuController::OpenLevelChoice(const Category& category) {
    MixedLevelChoice->SetActive(true);
    auto* levelChoice = MixedLevelChoice->Get<MixedLevelChoiceController>();
    if (!levelChoice) {
        engine::Log::Warning(MixedLevelChoice->Path() + " has no MixedLevelChoiceController; add it in the menu scene");
        return;
    }
    // The category goes in before Setup, which reads it at once and gives up with a warning when
    // it is null.
    levelChoice->currentCategory = &category;
    levelChoice->Setup();
}

void MainMenuController::Setup() {
    StartRoutine(animationsController->ShowButtons());
    Invoke(kFinishSetupDelay, [this] { FinishSetup(); });
}

void MainMenuController::FinishSetup() { setupDone = true; }

void MainMenuController::Update() {
    if (world().input().GetBackKeyDown()) world().platform()->Quit();
}

void MainMenuController::OnClickStart() {
    if (!setupDone) return;
    // Cleared before the routine starts, so a second click during the 0.8 s of hiding is dropped.
    setupDone = false;
    SoundManager::Click();
    StartRoutine(GoToCategoryChoice());
}

engine::Routine MainMenuController::GoToCategoryChoice() {
    co_await animationsController->HideButtons();
    const Category* general = General();
    if (!general) {
        // No level choice to open: the menu comes back rather than leaving an empty screen.
        Setup();
        co_return;
    }
    MainMenu->SetActive(false);
    OpenLevelChoice(*general);
}

void MainMenuController::OnClickRate() {
    if (!setupDone) return;
    SoundManager::Click();
    world().platform()->OpenLink(StorePageLink(settings::kPackageIdentifier));
}

void MainMenuController::OnClickMoreQuizzes() {
    SoundManager::Click();
    world().platform()->OpenLink(PublisherSearchLink(settings::kPublisherName));
}

}  // namespace trivium
