// The true/false panel of image questions: the picture in its frame, the statement below it and
// the true and false buttons. A tap is judged and reported at once.
#pragma once
#include "engine/core/routine.h"
#include "game/panels/true_false_controller.h"

namespace engine {
class Element;
class Image;
class Text;
}  // namespace engine

namespace trivium {

class ImageTrueFalseController : public TrueFalseController {
public:
    static constexpr int kQuestionMaxSize = 40;
    static constexpr int kQuestionMinSize = 28;
    static constexpr float kPictureInset = 12;

    engine::Text* QuestionText = nullptr;
    engine::Image* QuestionImage = nullptr;
    engine::Element* ImageQuestionPanel = nullptr;
    engine::Element* QuestionScrollView = nullptr;
    engine::Element* TrueButton = nullptr;
    engine::Element* FalseButton = nullptr;

    // Frees the last picture, shows the new one and the statement, and sets the buttons up.
    void ShowQuestion(const Question& question) override;
    engine::Routine SetupButtons();

protected:
    // T or 1 answers true, F or 2 false.
    engine::Element* KeyTarget(const engine::KeyEvent& e) const override;
};

}  // namespace trivium
