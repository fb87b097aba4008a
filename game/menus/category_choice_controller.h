// The category choice: three buttons, each opening the level choice of one category; the back key
// returns to the main menu. Entered from the main menu (Setup) or from the level choice
// (FromMixedLevelChoice), each with its entry animation.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/element.h"
#include "game/data/category.h"
#include "game/round/game_mode.h"

namespace trivium {

class CategoryChoiceAnimationsController;

class CategoryChoiceController : public engine::Behaviour {
public:
    engine::Element* CategoryChoice = nullptr;
    engine::Element* MixedLevelChoice = nullptr;  // carries the MixedLevelChoiceController
    engine::Element* MainMenu = nullptr;          // carries the MainMenuController
    CategoryChoiceAnimationsController* animationsController = nullptr;
    // True while category clicks and the back key are accepted.
    bool setupDone = false;

    void Setup();
    void FromMixedLevelChoice();
    void FinishSetup();
    // Opens the level choice of the category of that id; an id of no category does nothing.
    void OnClickCategory(const std::string& categoryId);
    engine::Routine GoToNextScreen(const Category* category);
    void GoBack();
    engine::Routine GoToPreviousScreen();
    // Shows the level choice of `category` over this screen (mixed round only), without animating.
    void ShowCategory(GameMode gameMode, const Category& category);

protected:
    void Start() override;
    void Update() override;

private:
    void OpenLevelChoice(const Category* category);
};

}  // namespace trivium
