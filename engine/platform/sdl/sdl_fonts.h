// The game's fonts through SDL_ttf: one TTF_Font per size and style (resizing a font would drop
// its glyph cache), opened on first use from fonts/ through SDL_RWops. It does not lay out text.
#pragma once
#include <map>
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
    static constexpr int kMaxSize = 400;

    static const char* FileName(FontStyle style);

private:
    std::string folder_;
    std::map<std::pair<int, FontStyle>, TTF_Font*> fonts_;
    bool warned_[2] = {false, false};
};

}  // namespace engine
