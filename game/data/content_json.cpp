#include "game/data/content_json.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <utility>

#include "game/data/content_validation.h"

namespace trivium {
namespace {

using nlohmann::json;

// Thrown inside this file only, and caught before a parse function returns.
struct ContentFault {
    std::string message;
};

[[noreturn]] void Fail(std::string message) { throw ContentFault{std::move(message)}; }

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

const json& Require(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) Fail(Quoted(key) + " is missing");
    return *it;
}

std::string Text(const json& object, const char* key) {
    const json& v = Require(object, key);
    if (!v.is_string()) Fail(Quoted(key) + " must be a string");
    return v.get_ref<const std::string&>();
}

int Int(const json& object, const char* key) {
    const json& v = Require(object, key);
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) Fail(Quoted(key) + " is too large for an integer");
        return static_cast<int>(v.get<uint64_t>());
    }
    if (!v.is_number_integer()) Fail(Quoted(key) + " must be an integer");
    int64_t n = v.get<int64_t>();
    if (n < INT_MIN || n > INT_MAX) Fail(Quoted(key) + " is too large for an integer");
    return static_cast<int>(n);
}

bool Bool(const json& object, const char* key) {
    const json& v = Require(object, key);
    if (!v.is_boolean()) Fail(Quoted(key) + " must be true or false");
    return v.get<bool>();
}

TextList TextArray(const json& object, const char* key) {
    const json& v = Require(object, key);
    if (!v.is_array()) Fail(Quoted(key) + " must be a list of strings");
    auto list = std::make_shared<std::vector<std::string>>();
    list->reserve(v.size());
    for (const json& item : v) {
        if (!item.is_string())
            Fail(Quoted(key) + " must be a list of strings (item " + std::to_string(list->size()) + " is not)");
        list->push_back(item.get_ref<const std::string&>());
    }
    return list;
}

const json& Object(const json& object, const char* key) {
    const json& v = Require(object, key);
    if (!v.is_object()) Fail(Quoted(key) + " must be an object");
    return v;
}

std::optional<std::string> OptionalText(const json& object, const char* key) {
    if (!object.contains(key)) return std::nullopt;
    return Text(object, key);
}

template <class Entry>
void ReadHeader(const json& j, Entry& e) {
    e.type = Text(j, "type");
    e.category = Text(j, "category");
    e.answerType = Text(j, "answerType");
    e.uuid = Text(j, "uuid");
    e.explanation = OptionalText(j, "explanation");
}

}  // namespace

// Filled by field name. These throw ContentFault naming the key; the parse functions add where.

void from_json(const json& j, TextABCDAnswer& a) {
    a.answers = TextArray(j, "answers");
    a.correctAnswer = Int(j, "correctAnswer");
}
void from_json(const json& j, TrueFalseAnswer& a) { a.correctAnswer = Bool(j, "correctAnswer"); }
void from_json(const json& j, PickEarliestAnswer& a) {
    a.event1 = Text(j, "event1");
    a.event2 = Text(j, "event2");
    a.correctAnswer = Int(j, "correctAnswer");
}
void from_json(const json& j, ArrangeEventsAnswer& a) {
    a.event1 = Text(j, "event1");
    a.event2 = Text(j, "event2");
    a.event3 = Text(j, "event3");
    a.event4 = Text(j, "event4");
}
void from_json(const json& j, GuessAnswer& a) { a.correctAnswer = Text(j, "correctAnswer"); }

void from_json(const json& j, TextABCDQuestion& q) {
    ReadHeader(j, q);
    q.question = Text(j, "question");
    from_json(Object(j, "answer"), q.answer);
}
void from_json(const json& j, TextTrueFalseQuestion& q) {
    ReadHeader(j, q);
    q.question = Text(j, "question");
    from_json(Object(j, "answer"), q.answer);
}
void from_json(const json& j, PickEarliestQuestion& q) {
    ReadHeader(j, q);
    from_json(Object(j, "answer"), q.answer);
}
void from_json(const json& j, ArrangeEventsQuestion& q) {
    ReadHeader(j, q);
    from_json(Object(j, "answer"), q.answer);
}
void from_json(const json& j, ImageGuessQuestion& q) {
    ReadHeader(j, q);
    q.question = Text(j, "question");
    q.image = Text(j, "image");
    from_json(Object(j, "answer"), q.answer);
}
void from_json(const json& j, ImageTextABCDQuestion& q) {
    ReadHeader(j, q);
    q.question = Text(j, "question");
    q.image = Text(j, "image");
    from_json(Object(j, "answer"), q.answer);
}
void from_json(const json& j, ImageTrueFalseQuestion& q) {
    ReadHeader(j, q);
    q.question = Text(j, "question");
    q.image = Text(j, "image");
    from_json(Object(j, "answer"), q.answer);
}

namespace {

// `where` names the entry for messages: "entry 2", then ", child 0" for each level down.
void ReadCategory(const json& j, Category& c, const std::string& where, int depth) {
    if (depth > kMaxCategoryDepth)
        Fail(where + ": \"categories\" nests deeper than " + std::to_string(kMaxCategoryDepth) + " levels");
    try {
        if (!j.is_object()) Fail("must be an object");
        c.id = Text(j, "id");
        c.name = Text(j, "name");
        c.categoryPointsNeeded = Int(j, "categoryPointsNeeded");
        c.mixedPointsForAnswer = Int(j, "mixedPointsForAnswer");
        c.mixedPointsCategory = Bool(j, "mixedPointsCategory");
        c.categoryImage = Text(j, "categoryImage");
        c.categoryColor = Text(j, "categoryColor");
    } catch (ContentFault& fault) {
        fault.message = where + ": " + fault.message;
        throw;
    }
    auto children = j.find("categories");
    if (children == j.end()) return;
    if (!children->is_array()) Fail(where + ": \"categories\" must be a list");
    c.categoriesPresent = true;
    c.categories.resize(children->size());
    for (size_t i = 0; i < c.categories.size(); ++i)
        ReadCategory((*children)[i], c.categories[i], where + ", child " + std::to_string(i), depth + 1);
}

// The parser's own text starts with its exception id, which tells a reader nothing.
std::string ParserMessage(const json::exception& e) {
    std::string what = e.what();
    size_t close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

template <class Fill>
std::optional<std::string> ParseFile(std::string_view fileName, std::string_view text, Fill&& fill) {
    std::string prefix = std::string(fileName) + ": ";
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Not only syntax: a number too large for a double is refused with another exception.
        return prefix + "not valid JSON: " + ParserMessage(e);
    }
    try {
        if (!root.is_object()) Fail("must hold one JSON object");
        fill(root);
    } catch (const ContentFault& fault) {
        return prefix + fault.message;
    } catch (const std::exception& e) {
        return prefix + e.what();
    }
    return std::nullopt;
}

template <class List>
std::optional<std::string> ParseList(std::string_view fileName, std::string_view text, List& out) {
    return ParseFile(fileName, text, [&](const json& root) {
        const json& entries = Require(root, "questions");
        if (!entries.is_array()) Fail("\"questions\" must be a list");
        List list;
        list.questions.resize(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            try {
                if (!entries[i].is_object()) Fail("must be an object");
                from_json(entries[i], list.questions[i]);
            } catch (ContentFault& fault) {
                fault.message = "entry " + std::to_string(i) + ": " + fault.message;
                throw;
            }
            if (auto broken = ValidateEntry(list.questions[i]))
                Fail("entry " + std::to_string(i) + " (\"" + list.questions[i].uuid + "\"): " + *broken);
        }
        out = std::move(list);
    });
}

}  // namespace

std::optional<std::string> ParseGameData(std::string_view fileName, std::string_view text, GameData& out) {
    return ParseFile(fileName, text, [&](const json& root) {
        const json& entries = Require(root, "categories");
        if (!entries.is_array()) Fail("\"categories\" must be a list");
        GameData data;
        data.categories.resize(entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
            ReadCategory(entries[i], data.categories[i], "entry " + std::to_string(i), 1);
        if (auto broken = ValidateCategoryTree(data.categories)) Fail(*broken);
        out = std::move(data);
    });
}

std::optional<std::string> ParseQuestionList(std::string_view f, std::string_view t, TextABCDQuestionList& out) {
    return ParseList(f, t, out);
}
std::optional<std::string> ParseQuestionList(std::string_view f, std::string_view t, TextTrueFalseQuestionList& out) {
    return ParseList(f, t, out);
}
std::optional<std::string> ParseQuestionList(std::string_view f, std::string_view t, PickEarliestQuestionList& out) {
    return ParseList(f, t, out);
}
std::optional<std::string> ParseQuestionList(std::string_view f, std::string_view t, ArrangeEventsQuestionList& out) {
    return ParseList(f, t, out);
}
std::optional<std::string> ParseQuestionList(std::string_view f, std::string_view t, ImageGuessQuestionList& out) {
    return ParseList(f, t, out);
}
std::optional<std::string> ParseQuestionList(std::string_view f, std::string_view t, ImageTextABCDQuestionList& out) {
    return ParseList(f, t, out);
}
std::optional<std::string> ParseQuestionList(std::string_view f, std::string_view t, ImageTrueFalseQuestionList& out) {
    return ParseList(f, t, out);
}

}  // namespace trivium
