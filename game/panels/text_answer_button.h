// One answer of a multiple-choice panel: shows the answer text on a coloured background, knows
// whether it is the correct answer, and hands its tap to the panel that owns it. Pooled: Setup
// makes a reused button look new. It does not judge or time anything itself.
#pragma once
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace trivium {

class ABCDController;

// The marks of a multiple-choice answer, as HTML colours.
inline constexpr const char* kCorrectAnswerColor = "#009030";
inline constexpr const char* kWrongAnswerColor = "#BA0015";
// The colour of a parsed HTML colour string; white if it does not parse.
engine::Color AnswerColor(const char* html);

class TextAnswerButton : public engine::Component {
public:
    engine::Text* buttonText = nullptr;
    // The button's background, whose colour carries the marks; set by the template.
    engine::Image* background = nullptr;
    // The largest and smallest font size of the answer; long answers use a smaller one.
    int maxFontSize = 34;
    int minFontSize = 22;
    // The ✓ and ✗ badges that go with the right and wrong colours; set by the template.
    engine::Element* rightMark = nullptr;
    engine::Element* wrongMark = nullptr;
    // The answer's colour on the plain (white) background; on a mark the text turns white.
    engine::Color darkTextColor = engine::Color::Bytes(0x1E, 0x2A, 0x3A);

    // Shows `answer` and turns the background white again (undoing an earlier question's mark).
    void Setup(const std::string& answer);
    void SetCorrect(bool correct) { isCorrect = correct; }
    bool IsCorrect() const { return isCorrect; }
    void SetABCDController(ABCDController* controller) { abcdController = controller; }
    ABCDController* GetABCDController() const { return abcdController; }
    // Sets the background colour (and the text's, for contrast), with the ✓ or ✗ badge when it
    // is the right or wrong colour; logs and returns when the template gave no background.
    void SetBackgroundColor(const engine::Color& color);

    // The tap: the panel's Correct or Wrong (virtual), then this button green or red.
    void HandleClick();

private:
    bool isCorrect = false;
    ABCDController* abcdController = nullptr;
};

}  // namespace trivium
