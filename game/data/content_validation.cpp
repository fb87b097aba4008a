/*
 * Holds the rules a question or category tree must meet once its values are read. ValidateQuestion
 * chains small checks: first the header, then those its answer type calls for, then the
 * explanation. Each check returns none when it passes or a message naming the key at fault, and
 * the first message ends the chain. CodePointCount serves both as the UTF-8 test and as the
 * measure of length. The checks only read what they are given and keep no state between calls.
 */
#include "game/data/content_validation.h"

#include <utf8proc.h>

#include <algorithm>

namespace trivium {
namespace {

using Result = std::optional<std::string>;

// A character, not a one-letter string: g++ 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) on those.
std::string Quoted(std::string_view s) { return '"' + std::string(s) + '"'; }

// An empty text is blank too, since all_of holds for an empty range. Only these four ASCII
// characters count as blank, so a lone no-break space passes as text.
bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// The checks run in order and the first failure wins, so a message always names one key.
template <class... Checks>
Result First(Checks&&... checks) {
    // The fold runs left to right. Once `result` holds a message, `||` skips the remaining calls,
    // so a later check may rely on what an earlier one established.
    Result result;
    ((result || (result = checks())), ...);
    return result;
}

Result Header(const QuestionValues& q, const QuestionKind& kind) {
    if (!SameText(q.type, kind.type)) return "\"type\" " + Quoted(q.type) + " must be " + Quoted(kind.type) + " in this file";
    if (!SameText(q.answerType, kind.answerType))
        return "\"answerType\" " + Quoted(q.answerType) + " must be " + Quoted(kind.answerType) + " in this file";
    if (q.uuid.empty()) return std::string("\"uuid\" is empty; give the question an id of its own");
    return std::nullopt;
}

// A missing question is treated like a blank one.
Result QuestionText(const QuestionValues& q) {
    if (IsBlank(q.question.value_or(""))) return std::string("\"question\" is empty; write the question");
    return std::nullopt;
}

Result Explanation(const QuestionValues& q) {
    if (!q.explanation) return std::nullopt;
    // The limit counts code points, not bytes: "é" stored as two bytes counts once. `!length`
    // below tests for a missing count, not for zero, so an empty explanation passes.
    auto length = CodePointCount(*q.explanation);
    if (!length) return std::string("\"explanation\" is not valid UTF-8; save the file as UTF-8");
    if (*length > kMaxExplanationLength)
        return "\"explanation\" has " + std::to_string(*length) + " characters; at most " +
               std::to_string(kMaxExplanationLength) + " are shown";
    return std::nullopt;
}

Result Choices(const QuestionValues& q) {
    size_t n = q.answers.size();
    if (n < kMinChoiceAnswers)
        return "\"answers\" holds " + std::to_string(n) + (n == 1 ? " answer" : " answers") +
               "; a question needs at least " + std::to_string(kMinChoiceAnswers);
    for (size_t i = 0; i < n; ++i)
        if (IsBlank(q.answers[i])) return "\"answers\" answer " + std::to_string(i) + " is empty";
    // A missing index becomes -1 and fails the range test. With 4 answers, 0 to 3 pass and 4
    // fails.
    int correct = q.correctIndex.value_or(-1);
    if (correct < 0 || static_cast<size_t>(correct) >= n)
        return "\"correctAnswer\" " + std::to_string(correct) + " is not the index of one of the " +
               std::to_string(n) + " answers (0 to " + std::to_string(n - 1) + ")";
    return std::nullopt;
}

// `q.events` must have room for `count` entries. Messages number events from 1 to match the keys,
// so index 0 is reported as "event1".
Result Events(const QuestionValues& q, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (IsBlank(q.events[i])) return "\"event" + std::to_string(i + 1) + "\" is empty; describe the event";
    return std::nullopt;
}

Result EarlierEvent(const QuestionValues& q) {
    int correct = q.correctIndex.value_or(-1);
    if (correct == 0 || correct == 1) return std::nullopt;
    return "\"correctAnswer\" " + std::to_string(correct) + " must be 0 (event1 is earlier) or 1 (event2 is earlier)";
}

}  // namespace

// Returns none at the first invalid sequence, and 0 for an empty text. "aé" in three bytes gives
// 2: one step on the ASCII path, then one decoded step of two bytes.
std::optional<size_t> CodePointCount(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    size_t count = 0;
    while (left > 0) {
        if (*bytes < 0x80) {  // most content is plain ASCII: no need to decode it
            ++bytes;
            --left;
            ++count;
            continue;
        }
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &cp);
        // utf8proc reports an error as a negative length; adding that would move the pointer
        // backwards.
        if (used <= 0) return std::nullopt;
        bytes += used;
        left -= used;
        ++count;
    }
    return count;
}

Result ValidateGuessAnswer(std::string_view answer) {
    // This must come first: the loop below decodes the same bytes without testing `used`.
    if (!CodePointCount(answer)) return std::string("\"correctAnswer\" is not valid UTF-8; save the file as UTF-8");
    // Lines are newlines plus one, so a trailing newline adds a line. Everything but spaces and
    // newlines counts as a letter, punctuation included: "New York\nCity" has 2 lines and 11
    // letters.
    size_t lines = 1;
    size_t letters = 0;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(answer.data());
    auto left = static_cast<utf8proc_ssize_t>(answer.size());
    while (left > 0) {
        utf8proc_int32_t cp = *bytes;
        utf8proc_ssize_t used = cp < 0x80 ? 1 : utf8proc_iterate(bytes, left, &cp);
        bytes += used;
        left -= used;
        if (cp == '\n')
            ++lines;
        else if (cp != ' ')
            ++letters;
    }
    if (letters == 0) return std::string("\"correctAnswer\" has no letters to type; give the name");
    if (letters > kMaxGuessAnswerLetters)
        return "\"correctAnswer\" has " + std::to_string(letters) + " letters; the letter area takes at most " +
               std::to_string(kMaxGuessAnswerLetters);
    if (lines > kMaxGuessAnswerLines)
        return "\"correctAnswer\" has " + std::to_string(lines) + " lines; the letter area holds at most " +
               std::to_string(kMaxGuessAnswerLines);
    return std::nullopt;
}

Result ValidateQuestion(const QuestionValues& q, const QuestionKind& kind) {
    const std::string_view answerType = kind.answerType;
    return First([&] { return Header(q, kind); },
                 [&]() -> Result {
                     if (answerType == "text_abcd") return First([&] { return QuestionText(q); }, [&] { return Choices(q); });
                     if (answerType == "tf") return QuestionText(q);
                     if (answerType == "pick_earliest")
                         return First([&] { return Events(q, 2); }, [&] { return EarlierEvent(q); });
                     if (answerType == "arrange_events") return Events(q, 4);
                     if (answerType == "guess")
                         return First([&] { return QuestionText(q); },
                                      [&] { return ValidateGuessAnswer(q.correctText.value_or("")); });
                     // An answer type not listed above gets only the header and explanation
                     // checks.
                     return std::nullopt;
                 },
                 [&] { return Explanation(q); });
}

// The first top-level entry with the main id decides the result. Levels nested deeper are not
// searched for it, and an empty list ends in the last message.
Result ValidateCategoryTree(const std::vector<Category>& categories) {
    for (const Category& top : categories) {
        if (top.id != kMainCategoryId) continue;
        if (top.categories.empty())
            return std::string("the top-level category \"general\" has no levels; PLAY opens its levels, so give it at least one");
        return std::nullopt;
    }
    return std::string("no top-level category \"general\"; PLAY opens its levels, so add it with at least one level");
}

}  // namespace trivium
