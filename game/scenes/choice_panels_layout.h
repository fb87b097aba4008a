// The screens of the five choice panels of the game scene (text and image multiple-choice, text
// and image true/false, pick-earliest): their elements, controllers and wiring, built into the
// panel elements the game scene makes. The game scene owns those elements and shows them.
#pragma once
#include "engine/core/geometry.h"

namespace engine {
class Element;
class World;
}  // namespace engine

namespace trivium {

class GameController;

// The panel elements to build into; each may be nullptr, which skips that panel.
struct ChoicePanelElements {
    engine::Element* TextABCD = nullptr;
    engine::Element* ImageABCD = nullptr;
    engine::Element* TextTrueFalse = nullptr;
    engine::Element* ImageTrueFalse = nullptr;
    engine::Element* PickEarliest = nullptr;
};

// Builds each panel's layout and its controller into its element (stretched over its parent).
// Call inside the scene's build, before the panels are first shown.
void BuildChoicePanels(const ChoicePanelElements& panels);
// The same for the panel elements wired into the game controller.
void BuildChoicePanels(const GameController& gameController);

// Registers the gallery scenes that show one choice panel each with a sample question, for the
// screenshot scripts (tools/screenshots/panel_choice_*.script, "# scene: NAME"). They hold the
// real game scene with a mode that only shows the sample; answers are judged but not scored.
// Names: PanelChoiceTextABCD, PanelChoiceLongQuestion, PanelChoiceSixAnswers, PanelChoiceEightAnswers,
// PanelChoiceLowCredits (a balance of 5), PanelChoiceImageABCD, PanelChoiceTextTrueFalse,
// PanelChoiceImageTrueFalse, PanelChoicePickEarliest; and questions of later levels:
// PanelLaterLevelTextABCD, PanelLaterLevelImageABCD, PanelLaterLevelTextTrueFalse,
// PanelLaterLevelPickEarliest.
void RegisterChoicePanelPreviews(engine::World& world);

// The room the text of one answer has in its button on a multiple-choice panel (with a picture or
// without) that shows `answerCount` answers; the content checker measures answers against it.
engine::Vec2 ChoiceAnswerTextBox(bool picturePanel, int answerCount);

// Layout units kept clear at the bottom of the screen for the advertising banner.
inline constexpr float kChoicePanelBannerSpace = 100;

}  // namespace trivium
