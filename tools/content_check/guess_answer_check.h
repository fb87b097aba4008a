// What the letter keyboard can take as an image-guess answer: characters it can show on its
// letter buttons and slots, and lines of slots that fit the answer area. The keyboard itself lays
// out whatever it is given; these rules let the content checker refuse answers that would not fit.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace trivium::content_check {

class GlyphCoverage;

// The answer area spans the panel, which is as wide as the 720-unit reference canvas.
inline constexpr float kAnswerAreaWidth = 720;
// The distance between neighbouring slots for an answer's lines (upper-cased, split at "\n"):
// 70, or 60 or 50 when the longest line has 10 to 12 or more than 12 characters. (The lines the
// answer area holds are the loader's kMaxGuessAnswerLines.)
float SlotStep(const std::vector<std::u32string>& lines);

// The lines of slots the keyboard builds for `answer`: upper-cased code points split at "\n".
// Invalid UTF-8 gives no lines.
std::vector<std::u32string> AnswerLines(std::string_view answer);

// Everything wrong with `answer` as a "correctAnswer" of an image-guess question, one sentence
// each (what is wrong and the fix); empty when the keyboard can take it.
std::vector<std::string> GuessAnswerProblems(std::string_view answer, const GlyphCoverage& glyphs);

}  // namespace trivium::content_check
