// The true/false panel of text questions: a statement in a scrollable box and a true and a false
// button that pop in after it. A tap is judged and reported at once.
#pragma once
#include "engine/core/routine.h"
#include "game/panels/true_false_controller.h"

namespace engine {
class Element;
class Image;
class Text;
}  // namespace engine

namespace trivium {

class TextTrueFalseController : public TrueFalseController {
public:
    static constexpr int kQuestionMaxSize = 48;
    static constexpr int kQuestionMinSize = 34;

    // Decoration of the layout; the panel leaves it as it is.
    engine::Image* CategoryImage = nullptr;
    engine::Text* QuestionText = nullptr;
    engine::Element* QuestionScrollView = nullptr;
    // Each carries a TrueFalseButton and an Animator.
    engine::Element* TrueButton = nullptr;
    engine::Element* FalseButton = nullptr;

    void ShowQuestion(const Question& question) override;
    // Pops the true button in 0.2 s and the false button 0.3 s after it is started.
    engine::Routine SetupButtons();

protected:
    // T or 1 answers true, F or 2 false.
    engine::Element* KeyTarget(const engine::KeyEvent& e) const override;
};

// What both true/false panels do with their buttons for a question: both hidden ("not-visible")
// and unmarked, then the one that matches "correctAnswer" marked correct. Shared with the image panel.
void MarkTrueFalseButtons(engine::Element* trueButton, engine::Element* falseButton, const Question& question);
// The button of a true/false key (T or 1, F or 2), shared with the image panel; nullptr for others.
engine::Element* TrueFalseKeyTarget(const engine::KeyEvent& e, engine::Element* trueButton, engine::Element* falseButton);
// The two buttons' pop-in, shared with the image panel.
engine::Routine PopInTrueFalseButtons(engine::Element* trueButton, engine::Element* falseButton);

}  // namespace trivium
