// The TextMeasurer of the SDL hosts: the same fonts, markup and wrapping rules as drawing, so a
// size the game measures is the size drawn. Falls back to the approximate measure without fonts.
#pragma once
#include "engine/ui/text.h"

namespace engine {

class FontSet;

class SdlTextMeasurer : public TextMeasurer {
public:
    explicit SdlTextMeasurer(FontSet& fonts) : fonts_(fonts) {}
    // `text` may hold colour markup; it is measured as drawn, without the tags.
    Vec2 Measure(const std::string& text, int fontSize, FontStyle style, float wrapWidth, float lineSpacing) override;

    // The wrap width used for a rectangle `width` units wide: whole units, never wider than it.
    static int WrapWidth(float width);

private:
    FontSet& fonts_;
    ApproximateTextMeasurer fallback_;
};

}  // namespace engine
