// The main menu, the screen the app opens on: start, rate and more quizzes; the back key quits.
// Each time the menu scene starts it decides whether the player is coming back from a game, and
// then opens the level choice at once.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/element.h"
#include "game/data/category.h"

namespace trivium {

class MainMenuAnimationsController;

class MainMenuController : public engine::Behaviour {
public:
    engine::Element* MainMenu = nullptr;
    engine::Element* MixedLevelChoice = nullptr;  // carries the MixedLevelChoiceController
    MainMenuAnimationsController* animationsController = nullptr;
    // True while the start and rate buttons accept clicks.
    bool setupDone = false;

    // True when both "game_mode" and "game_category" hold a value: a game was just left.
    bool IsReturningFromGame() const;
    // Clears the two properties and opens the level choice of "general" without animating the menu.
    void HandleReturningFromGame();
    // Called after another screen has shown the main menu again: animates the buttons in and
    // re-enables them 0.6 s later (FinishSetup).
    void Setup();
    void FinishSetup();
    void OnClickStart();
    void OnClickRate();
    void OnClickMoreQuizzes();
    // Hides the buttons, then opens the level choice of "general" (the name is the screen flow's).
    engine::Routine GoToCategoryChoice();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The category "general", or nullptr with a warning when the content lacks it.
    const Category* General() const;
    void OpenLevelChoice(const Category& category);
};

}  // namespace trivium
