/*
 * Measures rich text by laying it out with the real font and taking the size of the block, or by
 * the approximate measure of its plain text when there is no font.
 */
#include "engine/hosts/sdl/sdl_text_measurer.h"

#include <algorithm>
#include <cmath>

#include "engine/hosts/sdl/sdl_fonts.h"
#include "engine/hosts/sdl/sdl_text_layout.h"
#include "engine/ui/rich_text.h"

namespace engine {

// LayoutText takes 0 as no wrapping, so a positive width never becomes 0: 0.4 gives 1, 299.5 gives
// 299.
int SdlTextMeasurer::WrapWidth(float width) {
    // The small allowance keeps a width that arrives as 299.9999 from a scaled layout at 300.
    return width <= 0 ? 0 : std::max(1, static_cast<int>(std::floor(width + 0.01f)));
}

Vec2 SdlTextMeasurer::Measure(const std::string& text, int fontSize, FontStyle style, float wrapWidth, float lineSpacing) {
    TTF_Font* font = fonts_.Get(fontSize, style);
    if (!font) return fallback_.Measure(PlainText(text), fontSize, style, wrapWidth, lineSpacing);
    TextLayout layout = LayoutText(font, ParseRichText(text), static_cast<float>(WrapWidth(wrapWidth)), lineSpacing);
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

}  // namespace engine
