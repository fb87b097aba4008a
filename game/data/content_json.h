// Reading the content files with simdjson: categories.json into GameData, each question file into
// its list record or straight into generic Questions. Every key the records list is required
// except a category's "categories" and a question's "explanation"; keys the records do not list
// are ignored. Each entry, and the tree, must then meet the rules of content_validation.h. A
// failure is one line naming the file, the entry and the key.
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/category.h"
#include "game/data/content_store.h"
#include "game/data/question_files.h"

namespace trivium {

// While one lives, the question files parsed on this thread share one parser: its buffers,
// several times a file, are then faulted in once for a whole load instead of once per file, and go
// when it goes. Without one, each file gets a parser of its own.
class SharedContentParser {
public:
    SharedContentParser();
    ~SharedContentParser();
    SharedContentParser(const SharedContentParser&) = delete;
    SharedContentParser& operator=(const SharedContentParser&) = delete;

    struct Parser;  // the reader's own

private:
    std::unique_ptr<Parser> parser_;
    Parser* before_;
};

// Parses `text` (the whole file) entry by entry straight into generic Questions appended to `into`
// (`List` names the file's kind, e.g. TextABCDQuestionList), their texts and tables kept in `store`,
// which must outlive them. `into` is left as it was on failure (the store keeps what the failed
// file used until it goes). Reads in place when `text` has simdjson's padding spare in its
// capacity, else from a padded copy.
template <class List>
[[nodiscard]] std::optional<std::string> AppendQuestions(std::string_view fileName, const std::string& text,
                                                         std::deque<Question>& into, ContentStore& store);

// Each parses `text` (the whole file) and fills `out`. Returns none on success; otherwise the
// message, for example `textAbcdQuestions.json: entry 12: "correctAnswer" must be an integer`,
// and `out` is left as it was.
[[nodiscard]] std::optional<std::string> ParseGameData(std::string_view fileName, std::string_view text, GameData& out);
[[nodiscard]] std::optional<std::string> ParseQuestionList(std::string_view fileName, std::string_view text,
                                                           TextABCDQuestionList& out);
[[nodiscard]] std::optional<std::string> ParseQuestionList(std::string_view fileName, std::string_view text,
                                                           TextTrueFalseQuestionList& out);
[[nodiscard]] std::optional<std::string> ParseQuestionList(std::string_view fileName, std::string_view text,
                                                           PickEarliestQuestionList& out);
[[nodiscard]] std::optional<std::string> ParseQuestionList(std::string_view fileName, std::string_view text,
                                                           ArrangeEventsQuestionList& out);
[[nodiscard]] std::optional<std::string> ParseQuestionList(std::string_view fileName, std::string_view text,
                                                           ImageGuessQuestionList& out);
[[nodiscard]] std::optional<std::string> ParseQuestionList(std::string_view fileName, std::string_view text,
                                                           ImageTextABCDQuestionList& out);
[[nodiscard]] std::optional<std::string> ParseQuestionList(std::string_view fileName, std::string_view text,
                                                           ImageTrueFalseQuestionList& out);

}  // namespace trivium
