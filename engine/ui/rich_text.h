// Rich-text markup: `<color=#RRGGBB>…</color>`, nestable, parsed into runs of one colour each.
// Malformed markup (an unclosed or stray tag, a bad colour) is shown as the plain text it is.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the text's own colour
    bool operator==(const TextRun&) const = default;
};

// Splits `text` into coloured runs. With richText false, or on malformed markup, returns one run
// holding the whole text as written.
std::vector<TextRun> ParseRichText(const std::string& text, bool richText = true);
// The text without its markup (as ParseRichText would show it).
std::string PlainText(const std::string& text, bool richText = true);

}  // namespace engine
