/*
 * Splits colour markup into runs in a single pass, with a stack of the open colours. Text gathers
 * in a buffer that is flushed as a run whenever the colour may change. Any malformed tag abandons
 * the runs and returns the input untouched as one run.
 */
#include "engine/ui/rich_text.h"

namespace engine {

std::vector<TextRun> ParseRichText(const std::string& text, bool richText) {
    std::vector<TextRun> whole{{text, std::nullopt}};
    if (!richText || text.find('<') == std::string::npos) return whole;
    static const std::string kOpen = "<color=", kClose = "</color>";
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        std::optional<Color> c;
        if (!stack.empty()) c = stack.back();
        // Neighbouring text of equal colour joins the previous run, so a tag that changes nothing
        // does not split it.
        if (!runs.empty() && runs.back().color == c)
            runs.back().text += current;
        else
            runs.push_back({current, c});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, kOpen.size(), kOpen) == 0) {
            size_t end = text.find('>', i);
            if (end == std::string::npos) return whole;
            // The value lies between the equals sign and the closing bracket; surrounding double
            // quotes are optional.
            std::string value = text.substr(i + kOpen.size(), end - i - kOpen.size());
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            auto c = ParseHtmlColor(value);
            if (!c) return whole;
            // Flush before the push, so that the text gathered so far keeps the outer colour.
            flush();
            stack.push_back(*c);
            i = end + 1;
        } else if (text.compare(i, kClose.size(), kClose) == 0) {
            if (stack.empty()) return whole;
            flush();
            stack.pop_back();
            i += kClose.size();
        } else {
            // Any other character is literal, including an angle bracket that starts neither tag.
            current += text[i++];
        }
    }
    if (!stack.empty()) return whole;
    flush();
    return runs;
}

std::string PlainText(const std::string& text, bool richText) {
    std::string out;
    for (auto& r : ParseRichText(text, richText)) out += r.text;
    return out;
}

}  // namespace engine
