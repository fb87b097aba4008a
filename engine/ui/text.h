// A text: content, font size and style, colour, alignment, wrapping and rich-text colour runs.
// Glyphs are drawn by the renderer; the engine only measures through a TextMeasurer.
#pragma once
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Regular, Bold };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string content, int size = 36) : Text() {
        text_ = std::move(content);
        fontSize = size;
    }

    int fontSize = 36;
    FontStyle fontStyle = FontStyle::Regular;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;        // wrap at the rectangle's width; false lets lines run over
    bool richText = true;
    float lineSpacing = 1;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The text as shown, markup removed.
    std::string plainText() const { return PlainText(text_, richText); }
    // Coloured runs of the text (cached until the text changes).
    const std::vector<TextRun>& runs() const;

private:
    std::string text_;
    mutable std::vector<TextRun> runs_;
    mutable bool runsValid_ = false;
};

// Measures text for layout; the platform provides one that knows the fonts.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height of `text` laid out at `fontSize`, wrapped at `wrapWidth` (<= 0: no wrapping).
    virtual Vec2 Measure(const std::string& text, int fontSize, FontStyle style, float wrapWidth, float lineSpacing) = 0;
};

// A measurer for hosts without fonts: every code point half a font size wide, lines 1.2 sizes high.
class ApproximateTextMeasurer : public TextMeasurer {
public:
    Vec2 Measure(const std::string& text, int fontSize, FontStyle style, float wrapWidth, float lineSpacing) override;
};

}  // namespace engine
