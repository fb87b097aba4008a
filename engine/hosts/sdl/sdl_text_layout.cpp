/*
 * Breaks coloured runs into lines that fit a wrap width and gives each segment its place in the
 * block. LayoutText cuts the runs into words, spaces and newlines and feeds them in text order to
 * Builder, which holds spaces back until the next word shows where they belong. A last pass over
 * the finished lines measures each piece and sets the line positions and the block's size. The
 * font is used for measuring only; nothing is drawn here.
 */
#include "engine/hosts/sdl/sdl_text_layout.h"

#include <SDL_ttf.h>

#include <cmath>

namespace engine {
namespace {

// A stretch of one run's text.
struct Piece {
    // Index into the runs given to LayoutText, from which the segment's colour is read at the end.
    int run;
    std::string text;
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The lead byte tells the length: 0xC3 >> 5 is 6, so 2 bytes. A stray byte counts as 1 and a
// sequence cut off by the end of the string is shortened, so the caller moves on without
// overrunning.
size_t CodePointLength(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return i + n > s.size() ? s.size() - i : n;
}

class Builder {
public:
    Builder(TTF_Font* font, float wrapWidth) : font_(font), wrap_(wrapWidth) {}

    void Word(const std::vector<Piece>& word) {
        if (wrap_ <= 0) {
            Append(line_, pendingSpaces_);
            Append(line_, word);
            pendingSpaces_.clear();
            return;
        }
        // With a wrap of 100, a line of 60, a space of 10 and a word of 50 make 120, so the word
        // opens the next line.
        std::vector<Piece> candidate = line_;
        Append(candidate, pendingSpaces_);
        Append(candidate, word);
        if (Width(candidate) <= wrap_) {
            line_ = std::move(candidate);
        } else if (lineHasWord_ && Width(word) <= wrap_) {
            EndLine();  // the spaces before the word end the line and are dropped
            Append(line_, word);
        } else {
            if (lineHasWord_) EndLine();
            else Append(line_, pendingSpaces_);  // leading spaces stay with the line they lead
            // The word's tail stays in line_, so the next word can still join it.
            BreakIntoLines(word);
        }
        pendingSpaces_.clear();
        lineHasWord_ = true;
    }
    void Spaces(const Piece& spaces) { Append(pendingSpaces_, {spaces}); }
    void Newline() {
        pendingSpaces_.clear();
        EndLine();
    }
    std::vector<std::vector<Piece>> Finish() {
        // Text ending in a newline gets a last empty line, so "a" and a newline give two lines.
        // Spaces alone give none.
        if (!line_.empty() || !lines_.empty()) EndLine();
        return std::move(lines_);
    }
    // Sums the pieces one by one, so no kerning is counted between runs; a piece that fails to
    // measure adds 0.
    int Width(const std::vector<Piece>& pieces) const {
        int total = 0;
        for (auto& p : pieces) {
            int w = 0, h = 0;
            if (!p.text.empty() && TTF_SizeUTF8(font_, p.text.c_str(), &w, &h) == 0) total += w;
        }
        return total;
    }

private:
    static void Append(std::vector<Piece>& to, const std::vector<Piece>& pieces) {
        for (auto& p : pieces) {
            if (p.text.empty()) continue;
            if (!to.empty() && to.back().run == p.run)
                to.back().text += p.text;
            else
                to.push_back(p);
        }
    }
    void EndLine() {
        lines_.push_back(std::move(line_));
        line_.clear();
        lineHasWord_ = false;
    }
    // A word wider than the wrap width: as many code points a line as fit, at least one.
    void BreakIntoLines(const std::vector<Piece>& word) {
        for (auto& piece : word) {
            for (size_t i = 0; i < piece.text.size();) {
                size_t n = CodePointLength(piece.text, i);
                std::vector<Piece> candidate = line_;
                Append(candidate, {{piece.run, piece.text.substr(i, n)}});
                // An empty line takes its code point however wide, so no blank line is put before
                // it. With letters 10 wide and a wrap of 25, "abcde" becomes ab, cd and e.
                if (Width(candidate) > wrap_ && !line_.empty()) {
                    EndLine();
                    Append(line_, {{piece.run, piece.text.substr(i, n)}});
                } else {
                    line_ = std::move(candidate);
                }
                i += n;
            }
        }
    }

    TTF_Font* font_;
    float wrap_;
    std::vector<Piece> line_, pendingSpaces_;
    // Tells a line with a word from one holding only leading spaces. It is set only when wrapping,
    // as the unwrapped path doesn't read it.
    bool lineHasWord_ = false;
    std::vector<std::vector<Piece>> lines_;
};

}  // namespace

TextLayout LayoutText(TTF_Font* font, const std::vector<TextRun>& runs, float wrapWidth, float lineSpacing) {
    TextLayout layout;
    if (!font) return layout;
    Builder builder(font, wrapWidth);
    // Words may run across colour runs ("<color=#f00>Gr</color>een" is one word).
    std::vector<Piece> word;
    auto flushWord = [&] {
        if (!word.empty()) builder.Word(word);
        word.clear();
    };
    bool any = false;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            any = true;
            if (s[i] == '\n' || s[i] == '\r') {
                flushWord();
                if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
                builder.Newline();
                ++i;
            } else if (IsSpace(s[i])) {
                flushWord();
                size_t j = i;
                while (j < s.size() && IsSpace(s[j])) ++j;
                // Each tab becomes one space.
                builder.Spaces({static_cast<int>(r), std::string(j - i, ' ')});
                i = j;
            } else {
                size_t j = i;
                while (j < s.size() && !IsSpace(s[j]) && s[j] != '\n' && s[j] != '\r') ++j;
                if (!word.empty() && word.back().run == static_cast<int>(r))
                    word.back().text += s.substr(i, j - i);
                else
                    word.push_back({static_cast<int>(r), s.substr(i, j - i)});
                i = j;
            }
        }
    }
    // The last word has no space or newline after it to flush it.
    flushWord();
    if (!any) return layout;
    auto lines = builder.Finish();
    const int skip = TTF_FontLineSkip(font), height = TTF_FontHeight(font);
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLine line;
        // With a skip of 20 and a spacing of 1.5, lines start at 0, 30 and 60; the block then ends
        // one font height below the last start.
        line.y = static_cast<int>(std::lround(i * skip * lineSpacing));
        for (auto& piece : lines[i]) {
            TextSegment seg;
            seg.text = piece.text;
            seg.color = runs[piece.run].color;
            seg.x = line.width;
            seg.width = builder.Width({piece});
            line.width += seg.width;
            line.segments.push_back(std::move(seg));
        }
        layout.width = std::max(layout.width, line.width);
        layout.height = line.y + height;
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

}  // namespace engine
