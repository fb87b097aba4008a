// The screens of the mixed round in the game scene: the answer result, score and new-level panels
// and the rate prompt with its overlay, built in code and wired to the round and the game
// controller. Each panel is a full-screen cover that takes every tap outside its own buttons.
#pragma once

namespace engine {
class Element;
}

namespace trivium {

class GameController;
class GameplayMixedRoundController;
class RatePopupController;

// The answer result panel "AnswerResult" (hidden), with its MixedRoundAnswerResultController.
engine::Element* BuildAnswerResultPanel(engine::Element* canvas, GameController* game,
                                        GameplayMixedRoundController* round);
// The score panel "ScorePanel" (hidden), with its MixedRoundScorePanelController.
engine::Element* BuildScorePanel(engine::Element* canvas, GameController* game, GameplayMixedRoundController* round);
// The new-level panel "NewUnlockedPanel" (hidden), with its MixedRoundNewUnlockedPanelController.
engine::Element* BuildNewUnlockedPanel(engine::Element* canvas, GameController* game,
                                       GameplayMixedRoundController* round);
// The rate prompt: "RatePopupLayer" holding its "UntouchableOverlay" (hidden) and "RatePopup",
// which waits out of view ("not-visible") until it is opened. Returns the prompt's controller.
RatePopupController* BuildRatePopup(engine::Element* canvas);

// All four, in their layer order, appended to `canvas` so that they lie above the answer panels
// and the round's touch cover built before them; wires them into `round`.
void BuildRoundLayout(engine::Element* canvas, GameController* game, GameplayMixedRoundController* round);

}  // namespace trivium
