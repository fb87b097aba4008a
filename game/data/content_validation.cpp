#include "game/data/content_validation.h"

#include <utf8proc.h>

#include <algorithm>

namespace trivium {
namespace {

constexpr QuestionKind kTextAbcd{"text", "text_abcd"};
constexpr QuestionKind kTextTrueFalse{"text", "tf"};
constexpr QuestionKind kPickEarliest{"text", "pick_earliest"};
constexpr QuestionKind kArrangeEvents{"text", "arrange_events"};
constexpr QuestionKind kImageGuess{"image", "guess"};
constexpr QuestionKind kImageTextAbcd{"image", "text_abcd"};
constexpr QuestionKind kImageTrueFalse{"image", "tf"};

using Result = std::optional<std::string>;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// The checks run in order and the first failure wins, so a message always names one key.
template <class... Checks>
Result First(Checks&&... checks) {
    Result result;
    ((result || (result = checks())), ...);
    return result;
}

template <class Entry>
Result Header(const Entry& e, const QuestionKind& kind) {
    if (e.type != kind.type) return "\"type\" " + Quoted(e.type) + " must be " + Quoted(kind.type) + " in this file";
    if (e.answerType != kind.answerType)
        return "\"answerType\" " + Quoted(e.answerType) + " must be " + Quoted(kind.answerType) + " in this file";
    if (e.uuid.empty()) return std::string("\"uuid\" is empty; give the question an id of its own");
    return std::nullopt;
}

Result QuestionText(const std::string& question) {
    if (IsBlank(question)) return std::string("\"question\" is empty; write the question");
    return std::nullopt;
}

Result Explanation(const std::optional<std::string>& explanation) {
    if (!explanation) return std::nullopt;
    auto length = CodePointCount(*explanation);
    if (!length) return std::string("\"explanation\" is not valid UTF-8; save the file as UTF-8");
    if (*length > kMaxExplanationLength)
        return "\"explanation\" has " + std::to_string(*length) + " characters; at most " +
               std::to_string(kMaxExplanationLength) + " are shown";
    return std::nullopt;
}

Result Choices(const TextABCDAnswer& a) {
    size_t n = a.answers ? a.answers->size() : 0;
    if (n < kMinChoiceAnswers)
        return "\"answers\" holds " + std::to_string(n) + (n == 1 ? " answer" : " answers") +
               "; a question needs at least " + std::to_string(kMinChoiceAnswers);
    for (size_t i = 0; i < n; ++i)
        if (IsBlank((*a.answers)[i])) return "\"answers\" answer " + std::to_string(i) + " is empty";
    if (a.correctAnswer < 0 || static_cast<size_t>(a.correctAnswer) >= n)
        return "\"correctAnswer\" " + std::to_string(a.correctAnswer) + " is not the index of one of the " +
               std::to_string(n) + " answers (0 to " + std::to_string(n - 1) + ")";
    return std::nullopt;
}

Result Events(std::initializer_list<std::pair<const char*, const std::string*>> events) {
    for (const auto& [key, text] : events)
        if (IsBlank(*text)) return Quoted(key) + " is empty; describe the event";
    return std::nullopt;
}

}  // namespace

std::optional<size_t> CodePointCount(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    size_t count = 0;
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &cp);
        if (used <= 0) return std::nullopt;
        bytes += used;
        left -= used;
        ++count;
    }
    return count;
}

Result ValidateGuessAnswer(std::string_view answer) {
    if (!CodePointCount(answer)) return std::string("\"correctAnswer\" is not valid UTF-8; save the file as UTF-8");
    size_t lines = 1;
    size_t letters = 0;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(answer.data());
    auto left = static_cast<utf8proc_ssize_t>(answer.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &cp);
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

Result ValidateEntry(const TextABCDQuestion& e) {
    return First([&] { return Header(e, kTextAbcd); }, [&] { return QuestionText(e.question); },
                 [&] { return Choices(e.answer); }, [&] { return Explanation(e.explanation); });
}

Result ValidateEntry(const TextTrueFalseQuestion& e) {
    return First([&] { return Header(e, kTextTrueFalse); }, [&] { return QuestionText(e.question); },
                 [&] { return Explanation(e.explanation); });
}

Result ValidateEntry(const PickEarliestQuestion& e) {
    return First([&] { return Header(e, kPickEarliest); },
                 [&] { return Events({{"event1", &e.answer.event1}, {"event2", &e.answer.event2}}); },
                 [&]() -> Result {
                     if (e.answer.correctAnswer == 0 || e.answer.correctAnswer == 1) return std::nullopt;
                     return "\"correctAnswer\" " + std::to_string(e.answer.correctAnswer) +
                            " must be 0 (event1 is earlier) or 1 (event2 is earlier)";
                 },
                 [&] { return Explanation(e.explanation); });
}

Result ValidateEntry(const ArrangeEventsQuestion& e) {
    return First([&] { return Header(e, kArrangeEvents); },
                 [&] {
                     return Events({{"event1", &e.answer.event1},
                                    {"event2", &e.answer.event2},
                                    {"event3", &e.answer.event3},
                                    {"event4", &e.answer.event4}});
                 },
                 [&] { return Explanation(e.explanation); });
}

Result ValidateEntry(const ImageGuessQuestion& e) {
    return First([&] { return Header(e, kImageGuess); }, [&] { return QuestionText(e.question); },
                 [&] { return ValidateGuessAnswer(e.answer.correctAnswer); },
                 [&] { return Explanation(e.explanation); });
}

Result ValidateEntry(const ImageTextABCDQuestion& e) {
    return First([&] { return Header(e, kImageTextAbcd); }, [&] { return QuestionText(e.question); },
                 [&] { return Choices(e.answer); }, [&] { return Explanation(e.explanation); });
}

Result ValidateEntry(const ImageTrueFalseQuestion& e) {
    return First([&] { return Header(e, kImageTrueFalse); }, [&] { return QuestionText(e.question); },
                 [&] { return Explanation(e.explanation); });
}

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
