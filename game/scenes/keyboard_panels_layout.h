// The layouts of the image-guess panel (picture, letter keyboard, hint and give-up popups) and of
// the arrange-events panel (four slots and four draggable events), built into the panel elements
// the game scene makes and wired to their controllers. It places elements; it judges nothing.
#pragma once

namespace engine {
class Element;
class World;
}  // namespace engine

namespace trivium {

class ArrangeEventsController;
class ImageGuessController;

// The fixed question of every arrange-events question.
inline constexpr const char* kArrangeEventsQuestion = "Put these events in order, earliest first";

// Fills both panels; either may be nullptr.
void BuildKeyboardPanels(engine::Element* imageGuess, engine::Element* arrangeEvents);
// Adds the ImageGuessController (with its keyboard and popups) to `panel` and lays it out.
ImageGuessController* BuildImageGuessPanel(engine::Element* panel);
// Adds the ArrangeEventsController to `panel` and lays out its slots and events.
ArrangeEventsController* BuildArrangeEventsPanel(engine::Element* panel);

// Registers the gallery's scenes of these panels: the game scene showing one sample question
// ("PanelKeyboard", "PanelKeyboardTwoLines", "PanelKeyboardThreeLines", "PanelArrangeEvents"); the verdicts go nowhere.
void RegisterKeyboardPanelPreviews(engine::World& world);

// The templates of the keyboard's pools: one answer slot, one letter button (roots of `world`).
engine::Element* BuildAnswerSlot(engine::World& world);
engine::Element* BuildLetterButton(engine::World& world);

}  // namespace trivium
