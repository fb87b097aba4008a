// The game's fonts through SDL_ttf: one TTF_Font per style, opened on first use from the bytes of
// the files in fonts/ and set to the size each use asks for. A font per size would keep a glyph
// cache per size, but each also holds its own copy of the file's tables and shaping plans (a few
// hundred KiB, and a millisecond to open), while texts are drawn once into cached textures. It
// does not lay out text.
#pragma once
#include <optional>
#include <string>

#include "engine/ui/text.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontSet {
public:
    // `fontFolder` holds Roboto-Regular.ttf and Roboto-Bold.ttf. TTF_Init must have been called.
    explicit FontSet(std::string fontFolder);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font of that style set to that size, until the next Get of the style; nullptr (one
    // warning per file) when it cannot be opened. Sizes are clamped to 1..kMaxSize.
    TTF_Font* Get(int size, FontStyle style);
    // Why the fonts cannot draw text ("font …/Roboto-Bold.ttf cannot be opened: …"), or none.
    // Hosts that show text stop at start-up on it: a game without any text is no game.
    std::optional<std::string> Problem();
    static constexpr int kMaxSize = 400;

    static const char* FileName(FontStyle style);

private:
    // The file's bytes, read once (a regular file of bounded size, or a packaged asset); the
    // fonts opened from them keep pointing into these.
    const std::string* Bytes(FontStyle style);

    std::string folder_;
    std::optional<std::string> bytes_[2];
    std::string readProblem_[2];
    TTF_Font* fonts_[2] = {nullptr, nullptr};  // regular, bold
    int sizes_[2] = {0, 0};
    bool failed_[2] = {false, false};
};

}  // namespace engine
