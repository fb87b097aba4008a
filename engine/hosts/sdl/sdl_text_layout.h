// Lays rich-text runs out in lines with one font: wrapping at spaces, over-long words cut between
// code points, newlines and line spacing. Measuring and drawing share it; it neither draws nor aligns.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/rich_text.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextSegment {
    std::string text;
    std::optional<Color> color;  // the run's colour; none: the text's own
    int x = 0;                   // from the line's left edge, pixels
    int width = 0;
};

struct TextLine {
    std::vector<TextSegment> segments;
    int width = 0;
    int y = 0;  // top of the line from the top of the block, pixels
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;   // the widest line
    int height = 0;  // from the first line's top to the last line's bottom
};

// Lays out `runs` with `font`; wrapWidth <= 0 wraps only at newlines. An empty layout for no font.
TextLayout LayoutText(TTF_Font* font, const std::vector<TextRun>& runs, float wrapWidth, float lineSpacing);

}  // namespace engine
