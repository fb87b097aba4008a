// The game's fonts through SDL_ttf: one TTF_Font per size and style (resizing a font would drop
// its glyph cache), opened on first use from the bytes of the files in fonts/. It does not lay
// out text.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>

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

    // The font of that size and style; nullptr (one warning per file) when it cannot be opened.
    // Sizes are clamped to 1..kMaxSize.
    TTF_Font* Get(int size, FontStyle style);
    // Why the fonts cannot draw text ("font …/Roboto-Bold.ttf cannot be opened: …"), or none.
    // Hosts that show text stop at start-up on it: a game without any text is no game. The fonts
    // it opens to check become the first size each style is asked for, not fonts of their own.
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
    std::map<std::pair<int, FontStyle>, TTF_Font*> fonts_;
    TTF_Font* probe_[2] = {nullptr, nullptr};  // opened by Problem, not yet asked for
    bool warned_[2] = {false, false};
};

}  // namespace engine
