// The level choice: a category's name, the points scored in it and one button per level, locked or unlocked
// by those points. An unlocked level starts the game scene; the back key returns to the main menu;
// the heading button opens the category choice.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/element.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/category.h"

namespace trivium {

class SimpleObjectPool;
class MixedLevelChoiceAnimationsController;

class MixedLevelChoiceController : public engine::Behaviour {
public:
    engine::Element* MixedLevelChoice = nullptr;
    engine::Element* MainMenu = nullptr;        // carries the MainMenuController
    engine::Element* LogoImage = nullptr;       // with an Animator
    engine::Image* CategoryImage = nullptr;
    engine::Text* CategoryPointsText = nullptr;
    // Shows currentCategory's name, so the player knows whose levels these are.
    engine::Text* CategoryNameText = nullptr;
    engine::Image* CategoryPointsContainerImage = nullptr;
    SimpleObjectPool* levelButtonObjectPool = nullptr;  // template: a level button with a MixedLevelButton
    engine::Element* levelButtonParent = nullptr;
    MixedLevelChoiceAnimationsController* animationsController = nullptr;
    // The category choice screen, reached through the heading button.
    engine::Element* CategoryChoice = nullptr;
    const Category* currentCategory = nullptr;
    int categoryPoints = 0;
    std::vector<engine::Element*> levelButtonGameObjects;
    // True while the back key (and the heading button) is accepted.
    bool setupDone = false;

    // Builds and animates the screen for currentCategory; call right after showing the screen.
    void Setup();
    void SetupHeading();
    void SetupLevels();
    void ClearLevels();
    void FinishSetup();
    void OnClickLevel(const Category& category);
    // Hides the screen, writes the two gameplay properties and loads "GameScene".
    engine::Routine GoToNextScreen(const Category* category);
    void GoBack();
    engine::Routine GoToPreviousScreen();
    void SetCategory(const Category& category) { currentCategory = &category; }
    // The heading button: leaves for the category choice (entered through FromMixedLevelChoice).
    void OnClickHeadingButton();
    engine::Routine GoToCategoryChoice();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace trivium
