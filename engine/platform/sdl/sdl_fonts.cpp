#include "engine/platform/sdl/sdl_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

FontSet::FontSet(std::string fontFolder) : folder_(std::move(fontFolder)) {}

FontSet::~FontSet() {
    if (!TTF_WasInit()) return;
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

const char* FontSet::FileName(FontStyle style) { return style == FontStyle::Bold ? "Roboto-Bold.ttf" : "Roboto-Regular.ttf"; }

TTF_Font* FontSet::Get(int size, FontStyle style) {
    size = std::clamp(size, 1, kMaxSize);
    auto key = std::make_pair(size, style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path = folder_ + "/" + FileName(style);
    TTF_Font* font = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) font = TTF_OpenFontRW(rw, 1, size);
    if (!font) {
        bool& warned = warned_[style == FontStyle::Bold ? 1 : 0];
        if (!warned) Log::Warning("font " + path + " cannot be opened (" + SDL_GetError() + "); texts in it are not drawn");
        warned = true;
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts_[key] = font;
    return font;
}

}  // namespace engine
