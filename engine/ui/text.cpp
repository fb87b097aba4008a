/*
 * Stores text with its parsed runs, and estimates text size without fonts. Runs are parsed on the
 * first request after SetText, then reused.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    runsValid_ = false;
}

const std::vector<TextRun>& Text::runs() const {
    if (!runsValid_) {
        runs_ = ParseRichText(text_, richText);
        runsValid_ = true;
    }
    return runs_;
}

Vec2 ApproximateTextMeasurer::Measure(const std::string& text, int fontSize, FontStyle, float wrapWidth, float lineSpacing) {
    float charW = fontSize * 0.5f, maxW = 0, lineW = 0;
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes are skipped, so a multi-byte character counts once.
        if ((c & 0xC0) == 0x80) continue;  // continuation byte of a code point
        if (c == '\n') {
            maxW = std::max(maxW, lineW);
            lineW = 0;
            ++lines;
            continue;
        }
        // Breaks between any two characters, not at words. The lineW check keeps at least one
        // character on a line even when the wrap width is narrower than that: at size 20 and width
        // 35, three fit.
        if (wrapWidth > 0 && lineW + charW > wrapWidth && lineW > 0) {
            maxW = std::max(maxW, lineW);
            lineW = 0;
            ++lines;
        }
        lineW += charW;
    }
    maxW = std::max(maxW, lineW);
    return {maxW, lines * fontSize * 1.2f * lineSpacing};
}

}  // namespace engine
