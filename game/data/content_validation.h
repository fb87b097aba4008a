// The structural rules every content entry must meet, shared by start-up and the content checker:
// the kinds a file may hold, the counts a panel relies on and the lengths it can show. They work on
// the generic records as read, so any parser can feed them. Each failure is one sentence starting with the
// key, for example `"answers" holds 1 answer; a question needs at least 2`; the caller adds the
// file and the entry.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/category.h"
#include "game/data/question.h"

namespace trivium {

// A top-level category holds levels; the parent search goes deeper, but nothing real nests beyond
// a few levels, and a bound keeps the recursive reader off the end of the stack.
inline constexpr int kMaxCategoryDepth = 16;
// The optional "explanation" of a question, in code points.
inline constexpr size_t kMaxExplanationLength = 200;
// The optional "pictureDescription" of a picture question (what a screen reader says of the
// picture), in code points.
inline constexpr size_t kMaxPictureDescriptionLength = 200;
// The longest guess answer the letter area takes: letters (code points other than spaces and line
// breaks) over at most this many lines.
inline constexpr size_t kMaxGuessAnswerLetters = 27;
inline constexpr size_t kMaxGuessAnswerLines = 3;
// The multiple-choice panels lay out any number of answers (scrolling past six); fewer than this
// is no choice.
inline constexpr size_t kMinChoiceAnswers = 2;
// The category whose levels PLAY opens.
inline constexpr const char* kMainCategoryId = "general";

// What one question file holds: the values of "type" and "answerType" its entries must carry.
struct QuestionKind {
    std::string_view type;
    std::string_view answerType;
};

// The values of one question the rules read, as a reader has them at hand: views, valid for the
// call. A key the question's kind does not have is left empty.
struct QuestionValues {
    std::string_view type, answerType, uuid;
    std::optional<std::string_view> question, explanation, pictureDescription;
    TextList answers;
    std::optional<int> correctIndex;
    std::optional<std::string_view> correctText;
    std::string_view events[4];
};

// None, or the first rule a question read from the file of `kind` breaks. The question holds the
// keys its file's kind gives it (the reader has checked their types); the loader checks each
// entry's values before it keeps them.
std::optional<std::string> ValidateQuestion(const QuestionValues& question, const QuestionKind& kind);

// The rules of a guess "correctAnswer" alone (also used by the checker's own answer checks).
std::optional<std::string> ValidateGuessAnswer(std::string_view answer);

// The whole tree once read: PLAY must have a "general" with levels to open. The message names
// no entry, only what is missing.
std::optional<std::string> ValidateCategoryTree(const std::vector<Category>& categories);

// The number of code points of valid UTF-8 text; none when it is not valid UTF-8.
std::optional<size_t> CodePointCount(std::string_view text);

}  // namespace trivium
