/*
 * Judges whether the letter keyboard can take an answer and words each objection as a phrase to
 * follow the answer's name. The text must first decode as UTF-8. It is then checked for NFC form
 * and split into upper-cased lines, whose characters are tested by Unicode category and then
 * against the fonts, and whose widths are measured against the answer area. Problems accumulate,
 * so one answer can bring several, and no state is kept between calls.
 */
#include "tools/content_check/guess_answer_check.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "game/data/content_validation.h"
#include "game/panels/answer_keyboard_controller.h"
#include "tools/content_check/glyph_coverage.h"

namespace trivium::content_check {
namespace {

// Strict decoding: the first malformed sequence voids the whole text instead of being skipped.
// Empty text decodes to an empty string, which callers can tell apart from the failure.
std::optional<std::u32string> Decode(std::string_view text) {
    std::u32string out;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &cp);
        if (used <= 0) return std::nullopt;
        out.push_back(static_cast<char32_t>(cp));
        bytes += used;
        left -= used;
    }
    return out;
}

// "é" (U+00E9): the character as written, with its code point, which tells look-alikes apart.
std::string Named(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    // Controls, the plain space and U+0080 to U+009F would be invisible or garble the report, so
    // they are named by code alone.
    bool printable = c > 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
    // A character, not a one-letter string: g++ 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) on those.
    return printable ? '"' + EncodeUtf8(c) + "\" (" + code + ")" : std::string(code);
}

bool IsNfc(std::string_view text) {
    // utf8proc_NFC needs a terminated string, hence the copy of the view, and allocates its result
    // with malloc, hence std::free. A null result counts as not NFC.
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> nfc(
        utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(std::string(text).c_str())), &std::free);
    return nfc && text == reinterpret_cast<const char*>(nfc.get());
}

// Why the keyboard cannot offer `c` (already upper-cased) as a letter, or none.
std::optional<std::string> CharacterProblem(char32_t c, const GlyphCoverage& glyphs) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME:
            return "has the combining mark " + Named(c) + ", which would take a slot of its own; write the accented letter as one character";
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_CS:
        case UTF8PROC_CATEGORY_CO:
        case UTF8PROC_CATEGORY_CN:
            return "has the invisible or unassigned character " + Named(c) + "; remove it (only \"\\n\" may start a line)";
        case UTF8PROC_CATEGORY_ZS:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
            return "has the space character " + Named(c) + ", which the keyboard would make a letter; use a plain space";
        default:
            break;
    }
    // The fonts are asked last, so a combining mark or odd space is refused for what it is even
    // when a font has a glyph for it.
    if (!glyphs.Covers(c)) return "has " + Named(c) + ", which " + glyphs.MissingIn(c) + " cannot draw; spell the name without it";
    return std::nullopt;
}

}  // namespace

std::vector<std::u32string> AnswerLines(std::string_view answer) {
    auto decoded = Decode(answer);
    if (!decoded) return {};
    // Starting with one line means an empty answer gives one empty line, while no lines at all
    // means invalid UTF-8. A trailing "\n" adds an empty line, which counts towards the limit.
    std::vector<std::u32string> lines(1);
    for (char32_t c : *decoded) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c))));
    }
    return lines;
}

float SlotStep(const std::vector<std::u32string>& lines) {
    size_t longest = 0;
    for (const auto& line : lines) longest = std::max(longest, line.size());
    // The longest line sets the size for all: lines of 5 and 11 characters both get 50 + 10 = 60.
    float size = longest > 12 ? 40 : longest >= 10 ? 50 : 60;
    return size + 10;
}

std::vector<std::string> GuessAnswerProblems(std::string_view answer, const GlyphCoverage& glyphs) {
    std::vector<std::string> problems;
    // Returns at once, because the later checks would see no lines and add a misleading complaint
    // about missing letters.
    if (!Decode(answer)) return {"is not valid UTF-8; save the file as UTF-8"};
    if (!IsNfc(answer)) problems.push_back("is not in Unicode NFC form; write each accented letter as one character");

    const std::vector<std::u32string> lines = AnswerLines(answer);
    size_t letters = 0;
    for (const auto& line : lines) {
        for (char32_t c : line) {
            // Spaces are no letters to type, but they still count in the line's width below.
            if (c == U' ') continue;
            ++letters;
            if (auto why = CharacterProblem(c, glyphs)) problems.push_back(*why);
        }
    }
    if (letters == 0) problems.push_back("has no letters to type; give the name");

    if (lines.size() > kMaxGuessAnswerLines)
        problems.push_back("has " + std::to_string(lines.size()) + " lines; the answer area holds " +
                           std::to_string(kMaxGuessAnswerLines) + ", so join them");
    const float step = SlotStep(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = step * static_cast<float>(lines[i].size());
        // An exact fit passes: 12 characters at 60 make 720. At the smallest step 14 characters
        // make 700 and pass, while 15 make 750 and are reported.
        if (width > kAnswerAreaWidth)
            problems.push_back("line " + std::to_string(i + 1) + " \"" + EncodeUtf8(lines[i]) + "\" has " +
                               std::to_string(lines[i].size()) + " characters at a slot step of " +
                               std::to_string(static_cast<int>(step)) + ", " + std::to_string(static_cast<int>(width)) +
                               " units, wider than the " + std::to_string(static_cast<int>(kAnswerAreaWidth)) +
                               "-unit answer area; break it with \"\\n\" or shorten it");
    }
    return problems;
}

}  // namespace trivium::content_check
