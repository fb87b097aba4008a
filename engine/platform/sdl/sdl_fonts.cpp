/*
 * Opens fonts on demand and keeps one per size and style, over file bytes loaded once per style.
 * Get looks in the cache, then takes over the face Problem opened for its check, and only then
 * opens another; a failure is cached as null, so it is not retried at that size. Open fonts read
 * from the stored bytes, which therefore must neither move nor change while a face is open.
 */
#include "engine/platform/sdl/sdl_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/file_access.h"

namespace engine {

FontSet::FontSet(std::string fontFolder) : folder_(std::move(fontFolder)) {}

FontSet::~FontSet() {
    // After TTF_Quit the library behind the faces is gone, and closing one would use freed state.
    if (!TTF_WasInit()) return;
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    for (TTF_Font* font : probe_)
        if (font) TTF_CloseFont(font);
}

const char* FontSet::FileName(FontStyle style) { return style == FontStyle::Bold ? "Roboto-Bold.ttf" : "Roboto-Regular.ttf"; }

TTF_Font* FontSet::Get(int size, FontStyle style) {
    size = std::clamp(size, 1, kMaxSize);
    auto key = std::make_pair(size, style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Each face holds its own copy of the file's tables, a few hundred KiB: the one opened for the
    // check is set to this size instead, exactly as opening at this size would set it.
    if (TTF_Font*& probe = probe_[style == FontStyle::Bold ? 1 : 0]; probe && TTF_SetFontSize(probe, size) == 0) {
        fonts_[key] = probe;
        // The face now belongs to fonts_; leaving it here as well would have the destructor close
        // it twice.
        probe = nullptr;
        return fonts_[key];
    }
    std::string path = folder_ + "/" + FileName(style);
    TTF_Font* font = nullptr;
    const std::string* bytes = Bytes(style);
    std::string why = readProblem_[style == FontStyle::Bold ? 1 : 0];
    if (bytes) {
        // The stream copies nothing, and the 1 passed below has SDL_ttf close it along with the
        // font. The cast to int cannot overflow, as Bytes stops at kMaxFontFileBytes.
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())))
            font = TTF_OpenFontRW(rw, 1, size);
        if (!font) why = SDL_GetError();
    }
    if (!font) {
        bool& warned = warned_[style == FontStyle::Bold ? 1 : 0];
        if (!warned) Log::Warning("font " + path + " cannot be opened (" + why + "); texts in it are not drawn");
        warned = true;
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts_[key] = font;
    return font;
}

const std::string* FontSet::Bytes(FontStyle style) {
    const int i = style == FontStyle::Bold ? 1 : 0;
    // A style is settled once it has bytes or a problem text, so a failed read is not repeated for
    // each size.
    if (bytes_[i] || !readProblem_[i].empty()) return bytes_[i] ? &*bytes_[i] : nullptr;
    const std::string path = folder_ + "/" + FileName(style);
    FileRead read = ReadRegularFile(path, kMaxFontFileBytes);
    if (read.status == ReadStatus::Missing) {
        // Not in the file system: a packaged asset is reached through SDL alone.
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            std::string out;
            char buffer[16384];
            size_t n = 0;
            while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0 && out.size() <= kMaxFontFileBytes) out.append(buffer, n);
            SDL_RWclose(rw);
            // An asset that ran past the bound leaves the status at Missing and is refused below.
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
        if (probe_[i] || std::any_of(fonts_.begin(), fonts_.end(), [&](auto& f) { return f.first.second == style && f.second; }))
            continue;
        constexpr int kCheckedSize = 36;
        if (TTF_Font* font = Get(kCheckedSize, style)) {
            // Moved out of the cache so that the first size asked for can take this face over,
            // whatever that size is.
            fonts_.erase({kCheckedSize, style});
            probe_[i] = font;
            continue;
        }
        // No read problem means the bytes were loaded and SDL_ttf refused them.
        std::string why = readProblem_[i].empty() ? std::string("it is not a font SDL_ttf can read") : readProblem_[i];
        return "font " + folder_ + "/" + FileName(style) + " cannot be opened: " + why;
    }
    return std::nullopt;
}

}  // namespace engine
