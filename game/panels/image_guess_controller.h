// The image-guess panel: a question picture and text, and the letter keyboard on which the player
// types what the picture shows. It reports the keyboard's verdict to the game controller after the
// keyboard's marking, with one retry ("try_again") on a question's first showing.
#pragma once
#include <cstdint>

#include "engine/core/element.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/panels/guess_controller.h"

namespace trivium {

class ImageGuessController : public GuessController {
public:
    // Seconds between the end of the correct wave and the report, and between a wrong verdict and its report.
    static constexpr double kCorrectReportDelay = 0.4;
    static constexpr double kWrongReportDelay = 0.6;
    static constexpr int kQuestionMaxSize = 38;
    static constexpr int kQuestionMinSize = 26;
    static constexpr float kPictureInset = 14;

    engine::Text* QuestionText = nullptr;
    engine::Image* QuestionImage = nullptr;
    engine::Element* ImageQuestionPanel = nullptr;
    engine::Element* QuestionScrollView = nullptr;
    // 1 on a question's first showing, 0 when the same record is shown again right after.
    int32_t answerTrials = 0;
    const Question* previousQuestion = nullptr;

    void ShowQuestion(const Question& question) override;
    // Sound, the game scene's input blocked, then the report through GameControllerAnswer.
    void Correct() override;
    void Wrong() override;
    // The keyboard's marking, a wait, then the report to the game controller.
    engine::Routine GameControllerAnswer(bool correct);
};

}  // namespace trivium
