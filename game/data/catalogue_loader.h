// The content files as start-up reads them: categories.json, then the seven question files in
// load order, each parsed by its list record and turned into generic Questions. Reading the bytes
// is the caller's (the platform at start-up, a tool reading a folder), so every reader of the
// content loads exactly what the game loads. It does not check what the files mean.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/category.h"
#include "game/data/content_store.h"
#include "game/data/question.h"

namespace trivium {

inline constexpr const char* kCategoriesFileName = "categories.json";

// One question file: its name in the content folder and how its text becomes Questions.
struct QuestionFileLoader {
    const char* fileName;
    // Parses the whole file and appends one Question per entry to `into`, in file order, their
    // texts kept in `store`. Returns none, or the message naming file, entry and key with `into`
    // left as it was.
    std::optional<std::string> (*load)(const std::string& text, std::deque<Question>& into, ContentStore& store);
};

// The seven question files in the order start-up loads them (textAbcdQuestions.json first,
// imageTrueFalseQuestions.json last).
std::span<const QuestionFileLoader> QuestionFileLoaders();

// The whole text of a content file given by its name in the content folder; none when it is
// missing or cannot be read.
using ContentFileReader = std::function<std::optional<std::string>(const std::string& fileName)>;

// Parses categories.json's text into the top level of the tree. Returns none or the message;
// `out` is left as it was on failure.
std::optional<std::string> LoadCategoryTree(std::string_view text, std::vector<Category>& out);

// The content as start-up holds it. Moving a catalogue keeps every record and text where it is.
struct Catalogue {
    std::vector<Category> categories;
    std::deque<Question> questions;
    ContentStore store;  // the questions' texts and tables
};

// Reads and parses all eight files in start-up order. Returns none, or the first failure's
// message (a missing file included), with `out` left as it was.
std::optional<std::string> LoadCatalogue(const ContentFileReader& read, Catalogue& out);

}  // namespace trivium
