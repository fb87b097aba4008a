#include "game/data/content_json.h"

#include <simdjson.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "game/data/content_validation.h"

namespace trivium {
namespace {

namespace od = simdjson::ondemand;

// Thrown inside this file only, and caught before a parse function returns.
struct ContentFault {
    std::string message;
};
// The bytes are not JSON: reported as such, whatever entry the reader was in.
struct SyntaxFault {
    simdjson::error_code code;
};

[[noreturn]] void Fail(std::string message) { throw ContentFault{std::move(message)}; }

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

template <class T>
T Must(simdjson::simdjson_result<T>&& result) {
    T value{};
    if (auto error = std::move(result).get(value)) throw SyntaxFault{error};
    return value;
}

od::json_type TypeOf(od::value& v) { return Must(v.type()); }

// A field's key as written, read in place; only a key with escapes is unescaped (into the parser's
// buffer), so the plain keys of a large file cost no copies.
std::string_view KeyOf(od::field& field) {
    const char* start = field.key().raw();
    const char* end = start;
    while (*end != '"' && *end != '\\') ++end;  // the key is a valid string: it ends in a quote
    if (*end == '"') return std::string_view(start, static_cast<size_t>(end - start));
    return Must(field.unescaped_key());
}

// The value's text; false when it holds something else (left unread). Strings are most of the
// content, so they skip the separate type look-up.
bool TextOf(od::value& v, std::string_view& out) {
    auto error = v.get_string().get(out);
    if (error == simdjson::INCORRECT_TYPE) return false;
    if (error) throw SyntaxFault{error};
    return true;
}

// One expected key of an object. The object is read front to back once, so each value lands in
// its slot as it comes; the checks then run in the records' own key order, which keeps the first
// fault reported the same whatever order the file writes its keys in. A repeated key: the last wins.
struct Slot {
    bool present = false;
    std::string fault;  // why the value cannot be used; empty when it was read

    void Seen() {
        present = true;
        fault.clear();
    }
    // Throws the fault of a required key that is missing or unreadable.
    void Require(const char* key) const {
        if (!present) Fail(Quoted(key) + " is missing");
        if (!fault.empty()) Fail(Quoted(key) + " " + fault);
    }
};

struct TextSlot : Slot {
    std::string value;
    void Read(od::value v) {
        Seen();
        std::string_view text;
        if (!TextOf(v, text)) {
            fault = "must be a string";
            return;
        }
        value = text;
    }
    std::string Take(const char* key) {
        Require(key);
        return std::move(value);
    }
};

struct IntSlot : Slot {
    int value = 0;
    void Read(od::value v) {
        Seen();
        if (TypeOf(v) != od::json_type::number) {
            fault = "must be an integer";
            return;
        }
        switch (Must(v.get_number_type())) {
            case od::number_type::signed_integer: {
                int64_t n = Must(v.get_int64());
                if (n < INT_MIN || n > INT_MAX) fault = "is too large for an integer";
                else value = static_cast<int>(n);
                break;
            }
            case od::number_type::unsigned_integer: fault = "is too large for an integer"; break;
            default: fault = "must be an integer"; break;
        }
    }
    int Take(const char* key) const {
        Require(key);
        return value;
    }
};

struct BoolSlot : Slot {
    bool value = false;
    void Read(od::value v) {
        Seen();
        if (TypeOf(v) != od::json_type::boolean) {
            fault = "must be true or false";
            return;
        }
        value = Must(v.get_bool());
    }
    bool Take(const char* key) const {
        Require(key);
        return value;
    }
};

struct TextListSlot : Slot {
    std::shared_ptr<std::vector<std::string>> value;
    void Read(od::value v) {
        Seen();
        value.reset();
        if (TypeOf(v) != od::json_type::array) {
            fault = "must be a list of strings";
            return;
        }
        auto list = std::make_shared<std::vector<std::string>>();
        for (auto item : Must(v.get_array())) {
            od::value element = Must(std::move(item));
            std::string_view text;
            if (!TextOf(element, text)) {
                fault = "must be a list of strings (item " + std::to_string(list->size()) + " is not)";
                return;
            }
            list->emplace_back(text);
        }
        value = std::move(list);
    }
    TextList Take(const char* key) {
        Require(key);
        return std::move(value);
    }
};

// What "correctAnswer" holds in each kind of file.
enum class Correct { Index, Truth, Text };

struct AnswerSlots {
    TextListSlot answers;
    IntSlot correctIndex;
    BoolSlot correctTruth;
    TextSlot correctText;
    TextSlot event1, event2, event3, event4;

    void Read(od::object object, Correct correct) {
        *this = AnswerSlots();
        for (auto f : object) {
            od::field field = Must(std::move(f));
            std::string_view key = KeyOf(field);
            od::value v = field.value();
            if (key == "correctAnswer") {
                if (correct == Correct::Index) correctIndex.Read(v);
                else if (correct == Correct::Truth) correctTruth.Read(v);
                else correctText.Read(v);
            } else if (key == "answers") answers.Read(v);
            else if (key == "event1") event1.Read(v);
            else if (key == "event2") event2.Read(v);
            else if (key == "event3") event3.Read(v);
            else if (key == "event4") event4.Read(v);
        }
    }
};

struct EntrySlots {
    TextSlot type, category, answerType, uuid, question, image, explanation;
    Slot answer;  // read into `answers` in place
    AnswerSlots answerValues;

    void Read(od::object object, Correct correct) {
        type = category = answerType = uuid = question = image = explanation = TextSlot();
        answer = Slot();
        answerValues = AnswerSlots();
        for (auto f : object) {
            od::field field = Must(std::move(f));
            std::string_view key = KeyOf(field);
            od::value v = field.value();
            if (key == "type") type.Read(v);
            else if (key == "category") category.Read(v);
            else if (key == "answerType") answerType.Read(v);
            else if (key == "uuid") uuid.Read(v);
            else if (key == "question") question.Read(v);
            else if (key == "image") image.Read(v);
            else if (key == "explanation") explanation.Read(v);
            else if (key == "answer") {
                answer.Seen();
                if (TypeOf(v) != od::json_type::object) answer.fault = "must be an object";
                else answerValues.Read(Must(v.get_object()), correct);
            }
        }
    }

    template <class Entry>
    void Header(Entry& e) {
        e.type = type.Take("type");
        e.category = category.Take("category");
        e.answerType = answerType.Take("answerType");
        e.uuid = uuid.Take("uuid");
        if (explanation.present) e.explanation = explanation.Take("explanation");
    }
};

// Each kind: what its "correctAnswer" holds, and its record filled from the slots in key order.
template <class Entry>
struct Kind;

template <>
struct Kind<TextABCDQuestion> {
    static constexpr Correct correct = Correct::Index;
    static void Fill(EntrySlots& s, TextABCDQuestion& e) {
        s.Header(e);
        e.question = s.question.Take("question");
        s.answer.Require("answer");
        e.answer.answers = s.answerValues.answers.Take("answers");
        e.answer.correctAnswer = s.answerValues.correctIndex.Take("correctAnswer");
    }
};
template <>
struct Kind<TextTrueFalseQuestion> {
    static constexpr Correct correct = Correct::Truth;
    static void Fill(EntrySlots& s, TextTrueFalseQuestion& e) {
        s.Header(e);
        e.question = s.question.Take("question");
        s.answer.Require("answer");
        e.answer.correctAnswer = s.answerValues.correctTruth.Take("correctAnswer");
    }
};
template <>
struct Kind<PickEarliestQuestion> {
    static constexpr Correct correct = Correct::Index;
    static void Fill(EntrySlots& s, PickEarliestQuestion& e) {
        s.Header(e);
        s.answer.Require("answer");
        e.answer.event1 = s.answerValues.event1.Take("event1");
        e.answer.event2 = s.answerValues.event2.Take("event2");
        e.answer.correctAnswer = s.answerValues.correctIndex.Take("correctAnswer");
    }
};
template <>
struct Kind<ArrangeEventsQuestion> {
    static constexpr Correct correct = Correct::Index;
    static void Fill(EntrySlots& s, ArrangeEventsQuestion& e) {
        s.Header(e);
        s.answer.Require("answer");
        e.answer.event1 = s.answerValues.event1.Take("event1");
        e.answer.event2 = s.answerValues.event2.Take("event2");
        e.answer.event3 = s.answerValues.event3.Take("event3");
        e.answer.event4 = s.answerValues.event4.Take("event4");
    }
};
template <>
struct Kind<ImageGuessQuestion> {
    static constexpr Correct correct = Correct::Text;
    static void Fill(EntrySlots& s, ImageGuessQuestion& e) {
        s.Header(e);
        e.question = s.question.Take("question");
        e.image = s.image.Take("image");
        s.answer.Require("answer");
        e.answer.correctAnswer = s.answerValues.correctText.Take("correctAnswer");
    }
};
template <>
struct Kind<ImageTextABCDQuestion> {
    static constexpr Correct correct = Correct::Index;
    static void Fill(EntrySlots& s, ImageTextABCDQuestion& e) {
        s.Header(e);
        e.question = s.question.Take("question");
        e.image = s.image.Take("image");
        s.answer.Require("answer");
        e.answer.answers = s.answerValues.answers.Take("answers");
        e.answer.correctAnswer = s.answerValues.correctIndex.Take("correctAnswer");
    }
};
template <>
struct Kind<ImageTrueFalseQuestion> {
    static constexpr Correct correct = Correct::Truth;
    static void Fill(EntrySlots& s, ImageTrueFalseQuestion& e) {
        s.Header(e);
        e.question = s.question.Take("question");
        e.image = s.image.Take("image");
        s.answer.Require("answer");
        e.answer.correctAnswer = s.answerValues.correctTruth.Take("correctAnswer");
    }
};

// Parses `text`, held with simdjson's padding when the caller's string has room for it, and
// hands the root object to `fill`; faults become the one-line message.
template <class Fill>
std::optional<std::string> ParseFile(std::string_view fileName, std::string_view text, size_t capacity, Fill&& fill) {
    std::string prefix = std::string(fileName) + ": ";
    simdjson::padded_string copy;
    simdjson::padded_string_view view(text.data(), text.size(), capacity);
    if (capacity < text.size() + simdjson::SIMDJSON_PADDING) {
        copy = simdjson::padded_string(text);
        view = copy;
    }
    // A parser of its own: its buffers, several times the file, go as soon as the file is read.
    od::parser parser;
    od::document doc;
    try {
        if (auto error = parser.iterate(view).get(doc)) throw SyntaxFault{error};
        if (Must(doc.type()) != od::json_type::object) Fail("must hold one JSON object");
    } catch (const SyntaxFault& fault) {
        return prefix + "not valid JSON: " + simdjson::error_message(fault.code);
    } catch (const ContentFault& fault) {
        return prefix + fault.message;
    }
    try {
        fill(Must(doc.get_object()));
        // Anything left after the root object is a second value: not one JSON document.
        const char* rest = nullptr;
        if (!doc.current_location().get(rest)) throw SyntaxFault{simdjson::TRAILING_CONTENT};
    } catch (const SyntaxFault& fault) {
        return prefix + "not valid JSON: " + simdjson::error_message(fault.code);
    } catch (const ContentFault& fault) {
        return prefix + fault.message;
    } catch (const std::exception& e) {
        return prefix + e.what();
    }
    return std::nullopt;
}

// Reads the root's "questions" entry by entry, handing each finished record to `take`.
template <class Entry, class Take>
std::optional<std::string> ParseEntries(std::string_view fileName, std::string_view text, size_t capacity, Take&& take) {
    return ParseFile(fileName, text, capacity, [&](od::object root) {
        bool found = false;
        EntrySlots slots;
        for (auto f : root) {
            od::field field = Must(std::move(f));
            if (KeyOf(field) != "questions") continue;
            found = true;
            od::value list = field.value();
            if (TypeOf(list) != od::json_type::array) Fail("\"questions\" must be a list");
            size_t i = 0;
            for (auto item : Must(list.get_array())) {
                od::value v = Must(std::move(item));
                Entry entry;
                try {
                    if (TypeOf(v) != od::json_type::object) Fail("must be an object");
                    slots.Read(Must(v.get_object()), Kind<Entry>::correct);
                    Kind<Entry>::Fill(slots, entry);
                } catch (ContentFault& fault) {
                    fault.message = "entry " + std::to_string(i) + ": " + fault.message;
                    throw;
                }
                if (auto broken = ValidateEntry(entry)) Fail("entry " + std::to_string(i) + " (\"" + entry.uuid + "\"): " + *broken);
                take(std::move(entry));
                ++i;
            }
        }
        if (!found) Fail("\"questions\" is missing");
    });
}

template <class List>
std::optional<std::string> ParseList(std::string_view fileName, std::string_view text, List& out) {
    using Entry = typename decltype(List::questions)::value_type;
    List list;
    auto error = ParseEntries<Entry>(fileName, text, 0, [&](Entry&& e) { list.questions.push_back(std::move(e)); });
    if (!error) out = std::move(list);
    return error;
}

// ---- categories.json: a small tree, read through the DOM so a parent's keys are checked before
// its children, as the records list them.

const simdjson::dom::element* Find(const simdjson::dom::object& object, const char* key, simdjson::dom::element& out) {
    return object[key].get(out) ? nullptr : &out;
}

const simdjson::dom::element& Require(const simdjson::dom::object& object, const char* key, simdjson::dom::element& out) {
    if (!Find(object, key, out)) Fail(Quoted(key) + " is missing");
    return out;
}

std::string DomText(const simdjson::dom::object& object, const char* key) {
    simdjson::dom::element v;
    std::string_view text;
    if (Require(object, key, v).get_string().get(text)) Fail(Quoted(key) + " must be a string");
    return std::string(text);
}

int DomInt(const simdjson::dom::object& object, const char* key) {
    simdjson::dom::element v;
    Require(object, key, v);
    if (v.is_uint64() && !v.is_int64()) Fail(Quoted(key) + " is too large for an integer");
    if (!v.is_int64()) Fail(Quoted(key) + " must be an integer");
    int64_t n = int64_t(v.get_int64());
    if (n < INT_MIN || n > INT_MAX) Fail(Quoted(key) + " is too large for an integer");
    return static_cast<int>(n);
}

bool DomBool(const simdjson::dom::object& object, const char* key) {
    simdjson::dom::element v;
    bool b = false;
    if (Require(object, key, v).get_bool().get(b)) Fail(Quoted(key) + " must be true or false");
    return b;
}

// `where` names the entry for messages: "entry 2", then ", child 0" for each level down.
void ReadCategory(const simdjson::dom::element& j, Category& c, const std::string& where, int depth) {
    if (depth > kMaxCategoryDepth)
        Fail(where + ": \"categories\" nests deeper than " + std::to_string(kMaxCategoryDepth) + " levels");
    simdjson::dom::object object;
    try {
        if (j.get_object().get(object)) Fail("must be an object");
        c.id = DomText(object, "id");
        c.name = DomText(object, "name");
        c.categoryPointsNeeded = DomInt(object, "categoryPointsNeeded");
        c.mixedPointsForAnswer = DomInt(object, "mixedPointsForAnswer");
        c.mixedPointsCategory = DomBool(object, "mixedPointsCategory");
        c.categoryImage = DomText(object, "categoryImage");
        c.categoryColor = DomText(object, "categoryColor");
    } catch (ContentFault& fault) {
        fault.message = where + ": " + fault.message;
        throw;
    }
    simdjson::dom::element v;
    if (!Find(object, "categories", v)) return;
    simdjson::dom::array children;
    if (v.get_array().get(children)) Fail(where + ": \"categories\" must be a list");
    c.categoriesPresent = true;
    c.categories.resize(children.size());
    size_t i = 0;
    for (simdjson::dom::element child : children) {
        ReadCategory(child, c.categories[i], where + ", child " + std::to_string(i), depth + 1);
        ++i;
    }
}

}  // namespace

std::optional<std::string> ParseGameData(std::string_view fileName, std::string_view text, GameData& out) {
    std::string prefix = std::string(fileName) + ": ";
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // Deep enough for anything the text could nest, so a deep tree meets the tree's own bound
    // (and its message) rather than the parser's.
    if (auto error = parser.allocate(std::max<size_t>(text.size(), 1), text.size() / 2 + 2))
        return prefix + "not valid JSON: " + simdjson::error_message(error);
    if (auto error = parser.parse(text.data(), text.size()).get(root))
        return prefix + "not valid JSON: " + simdjson::error_message(error);
    try {
        simdjson::dom::object object;
        if (root.get_object().get(object)) Fail("must hold one JSON object");
        simdjson::dom::element v;
        simdjson::dom::array entries;
        if (Require(object, "categories", v).get_array().get(entries)) Fail("\"categories\" must be a list");
        GameData data;
        data.categories.resize(entries.size());
        size_t i = 0;
        for (simdjson::dom::element entry : entries) {
            ReadCategory(entry, data.categories[i], "entry " + std::to_string(i), 1);
            ++i;
        }
        if (auto broken = ValidateCategoryTree(data.categories)) Fail(*broken);
        out = std::move(data);
    } catch (const ContentFault& fault) {
        return prefix + fault.message;
    }
    return std::nullopt;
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

template <class List>
std::optional<std::string> AppendQuestions(std::string_view fileName, const std::string& text, std::deque<Question>& into) {
    using Entry = typename decltype(List::questions)::value_type;
    size_t before = into.size();
    auto error = ParseEntries<Entry>(fileName, text, text.capacity(),
                                     [&](Entry&& e) { into.push_back(MakeQuestion(std::move(e))); });
    if (error) into.resize(before);
    return error;
}

template std::optional<std::string> AppendQuestions<TextABCDQuestionList>(std::string_view, const std::string&, std::deque<Question>&);
template std::optional<std::string> AppendQuestions<TextTrueFalseQuestionList>(std::string_view, const std::string&, std::deque<Question>&);
template std::optional<std::string> AppendQuestions<PickEarliestQuestionList>(std::string_view, const std::string&, std::deque<Question>&);
template std::optional<std::string> AppendQuestions<ArrangeEventsQuestionList>(std::string_view, const std::string&, std::deque<Question>&);
template std::optional<std::string> AppendQuestions<ImageGuessQuestionList>(std::string_view, const std::string&, std::deque<Question>&);
template std::optional<std::string> AppendQuestions<ImageTextABCDQuestionList>(std::string_view, const std::string&, std::deque<Question>&);
template std::optional<std::string> AppendQuestions<ImageTrueFalseQuestionList>(std::string_view, const std::string&, std::deque<Question>&);

}  // namespace trivium
