// The base of the seven answer panels: the link to the game controller and the verdict sounds.
// A panel shows the question it is handed in ShowQuestion and reports its verdict once per answer.
#pragma once
#include "engine/core/behaviour.h"
#include "game/data/question.h"

namespace trivium {

class GameController;

class Controller : public engine::Behaviour {
public:
    // Set by the game controller each time it routes a question to this panel.
    GameController* gameController = nullptr;

    void SetGameController(GameController* gc) { gameController = gc; }
    // Lays the question out; called by the game controller after it has shown the panel.
    virtual void ShowQuestion(const Question& question) { (void)question; }
    // Play the correct or wrong sound through gameController; nothing without one. Subclasses run
    // these first, then report the verdict to the running mode.
    virtual void Correct();
    virtual void Wrong();
    // The back key: closes the panel's open popup as its close or cancel button would and returns
    // true; false when no popup of the panel is open.
    virtual bool CloseTopPopup() { return false; }
};

}  // namespace trivium
