// The shared part of the two multiple-choice panels: lays out one pooled answer button per answer,
// pops them in one after another, shows the hint button, removes wrong answers for the hint, and
// plays the timed answer feedback before reporting the verdict. The question box is the panels'.
#pragma once
#include <vector>

#include "engine/core/routine.h"
#include "engine/ui/key.h"
#include "game/panels/abcd_hint_panel_controller.h"
#include "game/round/controller.h"

namespace engine {
class Element;
struct Color;
}  // namespace engine

namespace trivium {

class SimpleObjectPool;

class ABCDController : public Controller, public engine::IKeyHandler {
public:
    // Seconds between two answer buttons popping in, and until the hint button follows.
    static constexpr double kButtonInterval = 0.1;
    static constexpr double kHintButtonDelay = 0.5;
    // Up to this many answers share the answer area, with smaller buttons for more; a longer list
    // keeps that button size and scrolls.
    static constexpr int kAnswersOnScreen = 6;

    // Makes answer buttons (a TextAnswerButton, a background Image and an Animator each).
    SimpleObjectPool* answerButtonObjectPool = nullptr;
    // Where the answer buttons go, in answer order: the content of a scroll view whose height is
    // the answer area (or, without one, an area of its own).
    engine::Element* answerButtonParent = nullptr;
    // The buttons' height when few answers leave room; 0 keeps the template's.
    float answerButtonHeight = 0;
    engine::Element* HintButton = nullptr;
    // The buttons in use, in the order of the answers.
    std::vector<engine::Element*> answerButtonGameObjects;
    // The button of the correct answer, or nullptr when the question names no answer in its list.
    engine::Element* correctButton = nullptr;
    // The wrong answers the hint removed for this question.
    std::vector<engine::Element*> hiddenButtons;

    // Play the correct or wrong sound; the panels then start GameControllerAnswer.
    void Correct() override;
    void Wrong() override;

    // Returns the old buttons to the pool, lays out one per answer and schedules their pop-ins and
    // the hint button's.
    void ShowAnswers(const Question& question);
    // Pops `button` in ("enlarge") `index` tenths of a second from now.
    engine::Routine ShowAnswerButton(engine::Element* button, int index);
    // Takes a removed answer out of view ("shrink").
    void HideAnswerButton(engine::Element* button);
    // The height of each of `count` answer buttons in the answer area.
    float AnswerButtonHeightFor(int count) const;
    // Returns every button in use to the pool, first to last.
    void ClearAnswerButtons();
    void ShowHintButton();
    // The feedback after a tap: blocks input at once, then reports Correct after 0.5 s, or blinks
    // the correct answer (green 0.2 s, white 0.5 s, green 0.8 s) and reports Wrong after 1.4 s.
    engine::Routine GameControllerAnswer(bool correct);

    // Removes one wrong answer not yet removed, at random, for kHintCost credits (saved at once).
    // The balance is tested before the per-question limit.
    ABCDHintPanelController::HintStatus UseHint();
    // The not-enough-credits popup of the panel's hint, when it is open.
    bool CloseTopPopup() override;

    // Keys 1 to N press the answer buttons in order, as a tap on them would.
    bool OnKey(const engine::KeyEvent& e) override;

protected:
    // The panels' start step; nothing to do before the first question.
    void Start() override {}

private:
    // Colours `button` if it is still one of this question's buttons; a stale or missing one is left alone.
    void SetButtonColor(engine::Element* button, const engine::Color& color);
};

}  // namespace trivium
