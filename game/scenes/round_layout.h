// The screens of the mixed round in the game scene: the answer result, score and new-level panels
// and the rate prompt with its overlay, built in code and wired to the round and the game
// controller. Each panel is a full-screen cover that takes every tap outside its own buttons.
#pragma once

namespace engine {
class Element;
class World;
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

// Scenes for the screenshot gallery, each a game scene whose round is played to one of these
// screens by its own director through the game controller, as the answer panels report:
// "RoundPreviewCorrect", "RoundPreviewTryAgain", "RoundPreviewWrong", "RoundPreviewScore",
// "RoundPreviewNewLevel", "RoundPreviewRate", "RoundPreviewAdvertisement". Nothing leads the
// player there; progress they save goes to the run's data folder.
void RegisterRoundPreviews(engine::World& world);

}  // namespace trivium
