// The panel that announces a level the round has just unlocked, with the win sound. Its only way
// on is back to the menu.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/ui/text.h"
#include "game/data/category.h"

namespace trivium {

class GameController;
class GameplayMixedRoundController;

class MixedRoundNewUnlockedPanelController : public engine::Behaviour {
public:
    trivium::GameController* GameController = nullptr;
    trivium::GameplayMixedRoundController* GameplayMixedRoundController = nullptr;
    engine::Text* LevelNameText = nullptr;

    // Shows the level's name and plays the win sound.
    void Setup(const Category* nextCategory);
    void OnClickMenu();
};

}  // namespace trivium
