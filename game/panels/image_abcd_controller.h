// The multiple-choice panel of image questions: the question picture in its frame, the question
// text below it, then the answers.
#pragma once
#include "game/panels/abcd_controller.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace trivium {

class ImageABCDController : public ABCDController {
public:
    static constexpr int kQuestionMaxSize = 36;
    static constexpr int kQuestionMinSize = 26;
    // Space kept between the picture and the edge of its frame.
    static constexpr float kPictureInset = 12;

    engine::Text* QuestionText = nullptr;
    engine::Image* QuestionImage = nullptr;
    // The frame the picture is fitted into.
    engine::Element* ImageQuestionPanel = nullptr;
    engine::Element* QuestionScrollView = nullptr;

    // Frees the last picture, shows the new one and the text, then the answers.
    void ShowQuestion(const Question& question) override;
    void Correct() override;
    void Wrong() override;
    // The same as the base's; ShowAnswers always uses the base one.
    void ClearAnswerButtons() { ABCDController::ClearAnswerButtons(); }

protected:
    void Start() override {}
};

}  // namespace trivium
