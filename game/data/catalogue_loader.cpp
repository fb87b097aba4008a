/*
 * Turns the content files' text into one Catalogue, stopping at the first failure. A constant
 * table pairs each question file's name with a LoadFile instantiation, and LoadCatalogue walks it
 * after the category tree, appending to one question list and one store. Results are built in
 * locals and moved out last.
 */
#include "game/data/catalogue_loader.h"

#include <array>
#include <utility>

#include "game/data/content_json.h"
#include "game/data/question_files.h"

namespace trivium {
namespace {

constexpr const char* kTextAbcd = "textAbcdQuestions.json";
constexpr const char* kTextTrueFalse = "textTrueFalseQuestions.json";
constexpr const char* kPickEarliest = "pickEarliestQuestions.json";
constexpr const char* kArrangeEvents = "arrangeEventsQuestions.json";
constexpr const char* kImageGuess = "imageGuessQuestions.json";
constexpr const char* kImageTextAbcd = "imageTextAbcdQuestions.json";
constexpr const char* kImageTrueFalse = "imageTrueFalseQuestions.json";

// The name is a template argument because the table's plain function pointer has no parameter for
// it. It is a reference to the named constant, since a pointer to a string literal cannot be a
// template argument.
template <class List, const char* const& FileName>
std::optional<std::string> LoadFile(const std::string& text, std::deque<Question>& into, ContentStore& store) {
    return AppendQuestions<List>(FileName, text, into, store);
}

const std::array<QuestionFileLoader, 7> kLoaders = {{
    {kTextAbcd, &LoadFile<TextABCDQuestionList, kTextAbcd>},
    {kTextTrueFalse, &LoadFile<TextTrueFalseQuestionList, kTextTrueFalse>},
    {kPickEarliest, &LoadFile<PickEarliestQuestionList, kPickEarliest>},
    {kArrangeEvents, &LoadFile<ArrangeEventsQuestionList, kArrangeEvents>},
    {kImageGuess, &LoadFile<ImageGuessQuestionList, kImageGuess>},
    {kImageTextAbcd, &LoadFile<ImageTextABCDQuestionList, kImageTextAbcd>},
    {kImageTrueFalse, &LoadFile<ImageTrueFalseQuestionList, kImageTrueFalse>},
}};

std::string Unreadable(const std::string& fileName) { return fileName + ": the file is missing or cannot be read"; }

}  // namespace

std::span<const QuestionFileLoader> QuestionFileLoaders() { return kLoaders; }

std::optional<std::string> LoadCategoryTree(std::string_view text, std::vector<Category>& out) {
    GameData data;
    if (auto error = ParseGameData(kCategoriesFileName, text, data)) return error;
    out = std::move(data.categories);
    return std::nullopt;
}

std::optional<std::string> LoadCatalogue(const ContentFileReader& read, Catalogue& out) {
    Catalogue loaded;
    auto categories = read(kCategoriesFileName);
    if (!categories) return Unreadable(kCategoriesFileName);
    if (auto error = LoadCategoryTree(*categories, loaded.categories)) return error;
    // Not named again, but while it lives AppendQuestions on this thread reuses its parser rather
    // than making one per file; its destructor puts back the previous one.
    SharedContentParser parser;
    for (const QuestionFileLoader& file : kLoaders) {
        auto text = read(file.fileName);
        if (!text) return Unreadable(file.fileName);
        if (auto error = file.load(*text, loaded.questions, loaded.store)) return error;
    }
    // The questions refer to texts held in the store, so both must move together.
    out = std::move(loaded);
    return std::nullopt;
}

}  // namespace trivium
