/*
 * Tells whether a character can be shown, by asking the Roboto fonts found in a folder. The
 * constructor opens them and the destructor closes them; in between the queries only read that
 * list. If no font could be opened, the queries fall back to a fixed set of character ranges, and
 * Source says so.
 */
#include "tools/content_check/glyph_coverage.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace trivium::content_check {

GlyphCoverage::GlyphCoverage(const std::string& fontFolder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code a missing folder gives an empty walk instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(fontFolder, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with("Roboto-") && name.ends_with(".ttf")) files.push_back(entry.path());
    }
    if (files.empty()) return;
    if (TTF_Init() != 0) return;
    ttfStarted_ = true;
    // Directory order is unspecified; sorting keeps the font named by MissingIn the same on each
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        // The size only matters for drawing; coverage is the same at any size.
        if (TTF_Font* font = TTF_OpenFont(path.string().c_str(), 40)) fonts_.push_back({path.filename().string(), font});
    }
}

GlyphCoverage::~GlyphCoverage() {
    // Fonts must be closed before TTF_Quit.
    for (const Font& f : fonts_) TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

bool GlyphCoverage::InFixedSet(char32_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F) || (c >= 0x370 && c <= 0x3FF) ||
           (c >= 0x400 && c <= 0x4FF);
}

bool GlyphCoverage::Covers(char32_t codePoint) const {
    if (fonts_.empty()) return InFixedSet(codePoint);
    return std::all_of(fonts_.begin(), fonts_.end(),
                       [&](const Font& f) { return TTF_GlyphIsProvided32(f.font, static_cast<Uint32>(codePoint)) != 0; });
}

// Meant for a character Covers has refused: without fonts it names the fixed set whatever the
// character.
std::string GlyphCoverage::MissingIn(char32_t codePoint) const {
    for (const Font& f : fonts_)
        if (!TTF_GlyphIsProvided32(f.font, static_cast<Uint32>(codePoint))) return f.fileName;
    return fonts_.empty() ? "the fixed character set" : std::string();
}

std::string GlyphCoverage::Source() const {
    if (fonts_.empty()) return "the fixed character set (no Roboto-*.ttf found)";
    std::string names;
    for (const Font& f : fonts_) names += (names.empty() ? "" : ", ") + f.fileName;
    return names;
}

}  // namespace trivium::content_check
