// The multiple-choice panel of text questions: the question in a scrollable box above the answers.
#pragma once
#include "game/panels/abcd_controller.h"

namespace engine {
class Text;
}

namespace trivium {

class TextABCDController : public ABCDController {
public:
    // Font sizes of the question: the largest that fits, down to the smallest, which scrolls.
    static constexpr int kQuestionMaxSize = 44;
    static constexpr int kQuestionMinSize = 32;

    engine::Text* QuestionText = nullptr;
    // The box that holds QuestionText and scrolls it when it is long.
    engine::Element* QuestionScrollView = nullptr;

    void ShowQuestion(const Question& question) override;
    // The sound, then the feedback routine.
    void Correct() override;
    void Wrong() override;

protected:
    void Start() override {}
};

}  // namespace trivium
