/*
 * Opens the regular and bold font files on demand and hands out one TTF_Font per style, resized as
 * needed. Get asks Bytes for the file's contents, opens the font over that memory and remembers
 * the font or the failure, so a bad file is tried only once. The per-style arrays share one index,
 * 0 for regular and 1 for bold. Problem takes the same path early and turns a failure into a
 * message.
 */
#include "engine/hosts/sdl/sdl_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/file_access.h"

namespace engine {

FontSet::FontSet(std::string fontFolder) : folder_(std::move(fontFolder)) {}

FontSet::~FontSet() {
    // After TTF_Quit the library can no longer close fonts, so they are skipped then. Otherwise
    // they close here, before the members go, while bytes_ still holds the data they read from.
    if (!TTF_WasInit()) return;
    for (TTF_Font* font : fonts_)
        if (font) TTF_CloseFont(font);
}

const char* FontSet::FileName(FontStyle style) { return style == FontStyle::Bold ? "Roboto-Bold.ttf" : "Roboto-Regular.ttf"; }

TTF_Font* FontSet::Get(int size, FontStyle style) {
    size = std::clamp(size, 1, kMaxSize);
    const int i = style == FontStyle::Bold ? 1 : 0;
    TTF_Font*& font = fonts_[i];
    if (!font && !failed_[i]) {
        std::string why;
        if (const std::string* bytes = Bytes(style)) {
            // The stream and the font read straight from bytes_ without a copy, so that string
            // must not change while the font is open. The 1 below makes SDL_ttf close the stream,
            // even when opening fails.
            if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())))
                font = TTF_OpenFontRW(rw, 1, size);
            if (!font) why = SDL_GetError();
        } else {
            why = readProblem_[i];
        }
        if (!font) {
            failed_[i] = true;
            Log::Warning("font " + folder_ + "/" + FileName(style) + " cannot be opened (" + why + "); texts in it are not drawn");
            return nullptr;
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        sizes_[i] = size;
    }
    if (!font) return nullptr;
    // The same setting opening at this size makes: the same glyphs and metrics.
    if (sizes_[i] != size) {
        // Get(36) and then Get(48) return the same pointer, now at 48. On failure sizes_ keeps the
        // old value, so the next call tries again.
        if (TTF_SetFontSize(font, size) != 0) return nullptr;
        sizes_[i] = size;
    }
    return font;
}

const std::string* FontSet::Bytes(FontStyle style) {
    const int i = style == FontStyle::Bold ? 1 : 0;
    if (bytes_[i] || !readProblem_[i].empty()) return bytes_[i] ? &*bytes_[i] : nullptr;
    const std::string path = folder_ + "/" + FileName(style);
    // The rule pictures follow: a font linked to somewhere outside its folder is not read.
    if (ResolveInside(folder_, FileName(style)).status == ResolveStatus::Outside) {
        readProblem_[i] = "it leads outside the fonts folder through a link";
        Log::Warning("font " + path + " leads outside the fonts folder through a link; not read");
        return nullptr;
    }
    FileRead read = ReadRegularFile(path, kMaxFontFileBytes);
    if (read.status == ReadStatus::Missing) {
        // Not in the file system: a packaged asset is reached through SDL alone.
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            std::string out;
            char buffer[16384];
            size_t n = 0;
            while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0 && out.size() <= kMaxFontFileBytes) out.append(buffer, n);
            SDL_RWclose(rw);
            // The loop can pass the limit by up to one buffer, 16384 bytes, before it stops, so
            // the size is tested again.
            if (out.size() <= kMaxFontFileBytes) {
                read.status = ReadStatus::Ok;
                read.bytes = std::move(out);
            }
        }
    }
    if (!read.ok()) {
        readProblem_[i] = "it " + read.reason;
        return nullptr;
    }
    bytes_[i] = std::move(read.bytes);
    return &*bytes_[i];
}

std::optional<std::string> FontSet::Problem() {
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        const int i = style == FontStyle::Bold ? 1 : 0;
        if (fonts_[i] || Get(36, style)) continue;
        // No read problem means the bytes arrived and the failure came in opening them.
        std::string why = readProblem_[i].empty() ? std::string("it is not a font SDL_ttf can read") : readProblem_[i];
        return "font " + folder_ + "/" + FileName(style) + " cannot be opened: " + why;
    }
    return std::nullopt;
}

}  // namespace engine
