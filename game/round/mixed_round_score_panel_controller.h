// The score panel at the end of a mixed round: the score against the round's maximum, the next
// level to unlock (or the one just unlocked), and the buttons to play on or leave.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/element.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/data/category.h"

namespace trivium {

class GameController;
class GameplayMixedRoundController;

class MixedRoundScorePanelController : public engine::Behaviour {
public:
    trivium::GameController* GameController = nullptr;
    trivium::GameplayMixedRoundController* GameplayMixedRoundController = nullptr;
    engine::Slider* RoundScoreSlider = nullptr;
    engine::Text* RoundScoreText = nullptr;  // rich text
    engine::Text* NextLevelText = nullptr;   // rich text
    engine::Text* NextButtonText = nullptr;
    engine::Element* MenuButton = nullptr;

    // Called once the round has stored and saved its points. `mixedPointsCategory` is the parent
    // of the level played; `nextCategory` the level to announce, or nullptr.
    void Setup(int pointsScored, int pointsTotal, const Category* mixedPointsCategory, const Category* nextCategory);

    // A new round of the same level, or the new-level panel when this round unlocked one.
    void OnClickNext();
    void OnClickMenu();

    const Category* unlockedCategory() const { return categoryUnlocked; }

private:
    const Category* categoryUnlocked = nullptr;
};

}  // namespace trivium
