// Which characters the game's fonts can draw, so that the content checker can refuse answers the
// letter keyboard would show as empty boxes. Reads the shipped Roboto-*.ttf through SDL_ttf; with
// no font there it falls back to a fixed set. It draws nothing and caches no glyphs.
#pragma once
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace trivium::content_check {

class GlyphCoverage {
public:
    // Opens every Roboto-*.ttf in `fontFolder`. A folder without them (or a font that will not
    // open) leaves the fixed set in charge: printable ASCII, Latin-1 and Latin Extended-A/B,
    // Greek and Cyrillic, which is what Roboto covers.
    explicit GlyphCoverage(const std::string& fontFolder);
    ~GlyphCoverage();
    GlyphCoverage(const GlyphCoverage&) = delete;
    GlyphCoverage& operator=(const GlyphCoverage&) = delete;

    // True when every opened font has a glyph for `codePoint` (with no fonts: when the fixed set
    // holds it).
    bool Covers(char32_t codePoint) const;
    // The first font lacking `codePoint`, for messages; "the fixed character set" without fonts.
    std::string MissingIn(char32_t codePoint) const;
    // What answers are checked against: the font file names, or the fixed set.
    std::string Source() const;

private:
    static bool InFixedSet(char32_t codePoint);

    struct Font {
        std::string fileName;
        TTF_Font* font;
    };
    std::vector<Font> fonts_;
    bool ttfStarted_ = false;
};

}  // namespace trivium::content_check
