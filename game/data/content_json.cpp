#include "game/data/content_json.h"

#include <simdjson.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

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

// Whether `key` is the name `N` spells; the length is known at compile time, so this is a few
// integer compares rather than a call.
template <size_t N>
bool Is(std::string_view key, const char (&name)[N]) {
    return key.size() == N - 1 && std::memcmp(key.data(), name, N - 1) == 0;
}

// The value's text; false when it holds something else (left unread). Strings are most of the
// content: a plain one is read where it stands in the file's text, and only one with escapes is
// unescaped (into the parser's buffer).
bool TextOf(od::value& v, std::string_view& out) {
    std::string_view token = v.raw_json_token();  // the string with its quotes, then any spaces
    if (token.empty() || token.front() != '"') return false;
    const char* start = token.data() + 1;
    const char* end = token.data() + token.size();
    while (end > start && end[-1] != '"') --end;  // back over the spaces to the closing quote
    --end;
    if (end >= start && !std::memchr(start, '\\', static_cast<size_t>(end - start))) {
        out = std::string_view(start, static_cast<size_t>(end - start));
        return true;
    }
    if (auto error = v.get_string().get(out)) throw SyntaxFault{error};
    return true;
}

// One expected key of an object. The object is read front to back once, so each value lands in
// its slot as it comes; the checks then run in the records' own key order, which keeps the first
// fault reported the same whatever order the file writes its keys in. A repeated key: the last wins.
// Slots hold views into the parser's buffers, valid while its document is read.
struct Slot {
    bool present = false;
    const char* fault = nullptr;  // why the value cannot be used; none when it was read
    long badItem = -1;            // the list item the fault is in, if any

    void Seen() {
        present = true;
        fault = nullptr;
        badItem = -1;
    }
    // Throws the fault of a required key that is missing or unreadable.
    void Require(const char* key) const {
        if (!present || fault) [[unlikely]]
            Refuse(key);
    }
    [[noreturn, gnu::noinline]] void Refuse(const char* key) const {
        if (!present) Fail(Quoted(key) + " is missing");
        if (badItem >= 0) Fail(Quoted(key) + " " + fault + " (item " + std::to_string(badItem) + " is not)");
        Fail(Quoted(key) + " " + fault);
    }
};

struct TextSlot : Slot {
    std::string_view value;
    void Read(od::value& v) {
        Seen();
        if (!TextOf(v, value)) fault = "must be a string";
    }
    std::string_view Take(const char* key) const {
        Require(key);
        return value;
    }
};

struct IntSlot : Slot {
    int value = 0;
    void Read(od::value& v) {
        Seen();
        // The usual small integer in one step; a failed read leaves the value unread, so anything
        // else is told apart below.
        int64_t n = 0;
        if (v.get_int64().get(n) == simdjson::SUCCESS && n >= INT_MIN && n <= INT_MAX) {
            value = static_cast<int>(n);
            return;
        }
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
    void Read(od::value& v) {
        Seen();
        if (v.get_bool().get(value) == simdjson::SUCCESS) return;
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

// The items go to a list the reader keeps from entry to entry, so reading one costs no allocation.
struct TextListSlot : Slot {
    std::vector<std::string_view>* items = nullptr;
    void Read(od::value& v) {
        Seen();
        items->clear();
        if (TypeOf(v) != od::json_type::array) {
            fault = "must be a list of strings";
            return;
        }
        for (auto item : Must(v.get_array())) {
            od::value element = Must(std::move(item));
            std::string_view text;
            if (!TextOf(element, text)) {
                fault = "must be a list of strings";
                badItem = static_cast<long>(items->size());
                return;
            }
            items->push_back(text);
        }
    }
    const std::vector<std::string_view>& Take(const char* key) const {
        Require(key);
        return *items;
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

    void Clear() {
        for (Slot* slot : {static_cast<Slot*>(&answers), static_cast<Slot*>(&correctIndex),
                           static_cast<Slot*>(&correctTruth), static_cast<Slot*>(&correctText),
                           static_cast<Slot*>(&event1), static_cast<Slot*>(&event2), static_cast<Slot*>(&event3),
                           static_cast<Slot*>(&event4)})
            slot->present = false;
    }
    void Read(od::object object, Correct correct) {
        for (auto f : object) {
            od::field field = Must(std::move(f));
            std::string_view key = KeyOf(field);
            od::value& v = field.value();
            if (Is(key, "correctAnswer")) {
                if (correct == Correct::Index) correctIndex.Read(v);
                else if (correct == Correct::Truth) correctTruth.Read(v);
                else correctText.Read(v);
            } else if (Is(key, "answers")) answers.Read(v);
            else if (Is(key, "event1")) event1.Read(v);
            else if (Is(key, "event2")) event2.Read(v);
            else if (Is(key, "event3")) event3.Read(v);
            else if (Is(key, "event4")) event4.Read(v);
        }
    }
};

struct EntrySlots {
    TextSlot type, category, answerType, uuid, question, image, explanation;
    Slot answer;  // read into `answerValues` in place
    AnswerSlots answerValues;

    // Only the flags: a value counts once its slot is present again, so the entry before costs nothing.
    void Clear() {
        for (Slot* slot : {static_cast<Slot*>(&type), static_cast<Slot*>(&category), static_cast<Slot*>(&answerType),
                           static_cast<Slot*>(&uuid), static_cast<Slot*>(&question), static_cast<Slot*>(&image),
                           static_cast<Slot*>(&explanation), &answer})
            slot->present = false;
        answerValues.Clear();
    }
    void Read(od::object object, Correct correct, std::vector<std::string_view>& listItems) {
        Clear();
        answerValues.answers.items = &listItems;
        for (auto f : object) {
            od::field field = Must(std::move(f));
            std::string_view key = KeyOf(field);
            od::value& v = field.value();
            if (Is(key, "type")) type.Read(v);
            else if (Is(key, "category")) category.Read(v);
            else if (Is(key, "answerType")) answerType.Read(v);
            else if (Is(key, "uuid")) uuid.Read(v);
            else if (Is(key, "question")) question.Read(v);
            else if (Is(key, "image")) image.Read(v);
            else if (Is(key, "explanation")) explanation.Read(v);
            else if (Is(key, "answer")) {
                answer.Seen();
                if (TypeOf(v) != od::json_type::object) answer.fault = "must be an object";
                else answerValues.Read(Must(v.get_object()), correct);
            }
        }
    }
};

// Interned once: records hold these small numbers instead of their names.
const ContentKey kQuestionKey("question"), kImageKey("image"), kAnswersKey("answers"),
    kCorrectAnswerKey("correctAnswer"), kEvent1Key("event1"), kEvent2Key("event2"), kEvent3Key("event3"),
    kEvent4Key("event4"), kExplanationKey("explanation");

// The values of one header key that repeat from entry to entry (a file's "type", its levels'
// ids), each kept once in the store. A small table indexed by length and last letter answers
// nearly every entry at once; the ids come from a short list, or past that from a hash map.
class NameTable {
public:
    explicit NameTable(ContentStore& store) : store_(store) {}
    ContentText Intern(std::string_view text) {
        if (text.empty()) return {};
        Known& cached = recent_[(text.size() * 31 + static_cast<unsigned char>(text.back())) % kRecent];
        if (Same(cached.text, text)) return cached.kept;
        cached = Find(text);
        return cached.kept;
    }

private:
    struct Known {
        std::string_view text;  // the kept copy's, at hand without a look into the store
        ContentText kept;
    };
    Known Find(std::string_view text) {
        if (known_.size() < kListed) {
            for (const Known& name : known_)
                if (Same(name.text, text)) return name;
            ContentText kept = store_.KeepText(text);
            return known_.emplace_back(Known{kept.view(), kept});
        }
        auto it = many_.find(text);
        if (it == many_.end()) {
            ContentText kept = store_.KeepText(text);
            it = many_.emplace(kept.view(), kept).first;
        }
        return {it->second.view(), it->second};
    }
    // Ids are short: two overlapping 8-byte words compare most of them without a call.
    static bool Same(std::string_view a, std::string_view b) {
        size_t n = a.size();
        if (n != b.size()) return false;
        if (n < 8 || n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
        uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a.data(), 8);
        std::memcpy(&b0, b.data(), 8);
        std::memcpy(&a1, a.data() + n - 8, 8);
        std::memcpy(&b1, b.data() + n - 8, 8);
        return a0 == b0 && a1 == b1;
    }
    static constexpr size_t kListed = 64;
    static constexpr size_t kRecent = 64;
    ContentStore& store_;
    Known recent_[kRecent] = {};
    std::vector<Known> known_;
    std::unordered_map<std::string_view, ContentText> many_;  // past the list; keys view the store's copies
};

// One Question in the making: its values copied into the store as the slots give them up, its
// tables laid out once it is whole.
class QuestionBuilder {
public:
    explicit QuestionBuilder(ContentStore& store) : store_(store), types_(store), categories_(store), answerTypes_(store) {}

    void Start() {
        question_ = Question();
        shown_.clear();
        answer_.clear();
    }
    void Header(const EntrySlots& s) {
        question_.type = types_.Intern(s.type.Take("type"));
        question_.category = categories_.Intern(s.category.Take("category"));
        question_.answerType = answerTypes_.Intern(s.answerType.Take("answerType"));
        question_.uuid = store_.KeepText(s.uuid.Take("uuid"));
        if (s.explanation.present) Shown(kExplanationKey, s.explanation.Take("explanation"));
    }
    void Shown(ContentKey key, std::string_view text) {
        shown_.push_back(ContentEntry::Text(key, store_.KeepBytes(text)));
    }
    void AnswerText(ContentKey key, std::string_view text) {
        answer_.push_back(ContentEntry::Text(key, store_.KeepBytes(text)));
    }
    void AnswerInt(ContentKey key, int value) { answer_.push_back(ContentEntry::Int(key, value)); }
    void AnswerBool(ContentKey key, bool value) { answer_.push_back(ContentEntry::Bool(key, value)); }
    void AnswerList(ContentKey key, const std::vector<std::string_view>& items) {
        auto* kept = store_.AllocateArray<std::string_view>(items.size());
        for (size_t i = 0; i < items.size(); ++i) new (kept + i) std::string_view(store_.KeepBytes(items[i]));
        answer_.push_back(ContentEntry::List(key, TextList(kept, items.size())));
    }
    const Question& Finish() {
        question_.properties = Properties::Lay(store_, shown_);
        question_.answer.properties = Properties::Lay(store_, answer_);
        return question_;
    }

private:
    ContentStore& store_;
    NameTable types_, categories_, answerTypes_;
    Question question_;
    std::vector<ContentEntry> shown_, answer_;  // kept from question to question for their room
};

// Each kind: its "type" and "answerType", what its "correctAnswer" holds, and its Question built
// from the slots in the records' key order; Record copies the same values into the file record.
template <class Entry>
struct Kind;

template <class Entry>
void RecordHeader(const EntrySlots& s, Entry& e) {
    e.type = s.type.value;
    e.category = s.category.value;
    e.answerType = s.answerType.value;
    e.uuid = s.uuid.value;
    if (s.explanation.present) e.explanation = std::string(s.explanation.value);
}

std::vector<std::string> Copies(const std::vector<std::string_view>& items) {
    return std::vector<std::string>(items.begin(), items.end());
}

template <>
struct Kind<TextABCDQuestion> {
    static constexpr QuestionKind kind{"text", "text_abcd"};
    static constexpr Correct correct = Correct::Index;
    static void Fill(const EntrySlots& s, QuestionBuilder& b) {
        b.Header(s);
        b.Shown(kQuestionKey, s.question.Take("question"));
        s.answer.Require("answer");
        b.AnswerList(kAnswersKey, s.answerValues.answers.Take("answers"));
        b.AnswerInt(kCorrectAnswerKey, s.answerValues.correctIndex.Take("correctAnswer"));
    }
    static void Record(const EntrySlots& s, TextABCDQuestion& e) {
        RecordHeader(s, e);
        e.question = s.question.value;
        e.answer.answers = Copies(*s.answerValues.answers.items);
        e.answer.correctAnswer = s.answerValues.correctIndex.value;
    }
};
template <>
struct Kind<TextTrueFalseQuestion> {
    static constexpr QuestionKind kind{"text", "tf"};
    static constexpr Correct correct = Correct::Truth;
    static void Fill(const EntrySlots& s, QuestionBuilder& b) {
        b.Header(s);
        b.Shown(kQuestionKey, s.question.Take("question"));
        s.answer.Require("answer");
        b.AnswerBool(kCorrectAnswerKey, s.answerValues.correctTruth.Take("correctAnswer"));
    }
    static void Record(const EntrySlots& s, TextTrueFalseQuestion& e) {
        RecordHeader(s, e);
        e.question = s.question.value;
        e.answer.correctAnswer = s.answerValues.correctTruth.value;
    }
};
template <>
struct Kind<PickEarliestQuestion> {
    static constexpr QuestionKind kind{"text", "pick_earliest"};
    static constexpr Correct correct = Correct::Index;
    static void Fill(const EntrySlots& s, QuestionBuilder& b) {
        b.Header(s);
        s.answer.Require("answer");
        b.AnswerText(kEvent1Key, s.answerValues.event1.Take("event1"));
        b.AnswerText(kEvent2Key, s.answerValues.event2.Take("event2"));
        b.AnswerInt(kCorrectAnswerKey, s.answerValues.correctIndex.Take("correctAnswer"));
    }
    static void Record(const EntrySlots& s, PickEarliestQuestion& e) {
        RecordHeader(s, e);
        e.answer.event1 = s.answerValues.event1.value;
        e.answer.event2 = s.answerValues.event2.value;
        e.answer.correctAnswer = s.answerValues.correctIndex.value;
    }
};
template <>
struct Kind<ArrangeEventsQuestion> {
    static constexpr QuestionKind kind{"text", "arrange_events"};
    static constexpr Correct correct = Correct::Index;
    static void Fill(const EntrySlots& s, QuestionBuilder& b) {
        b.Header(s);
        s.answer.Require("answer");
        b.AnswerText(kEvent1Key, s.answerValues.event1.Take("event1"));
        b.AnswerText(kEvent2Key, s.answerValues.event2.Take("event2"));
        b.AnswerText(kEvent3Key, s.answerValues.event3.Take("event3"));
        b.AnswerText(kEvent4Key, s.answerValues.event4.Take("event4"));
    }
    static void Record(const EntrySlots& s, ArrangeEventsQuestion& e) {
        RecordHeader(s, e);
        e.answer.event1 = s.answerValues.event1.value;
        e.answer.event2 = s.answerValues.event2.value;
        e.answer.event3 = s.answerValues.event3.value;
        e.answer.event4 = s.answerValues.event4.value;
    }
};
template <>
struct Kind<ImageGuessQuestion> {
    static constexpr QuestionKind kind{"image", "guess"};
    static constexpr Correct correct = Correct::Text;
    static void Fill(const EntrySlots& s, QuestionBuilder& b) {
        b.Header(s);
        b.Shown(kQuestionKey, s.question.Take("question"));
        b.Shown(kImageKey, s.image.Take("image"));
        s.answer.Require("answer");
        b.AnswerText(kCorrectAnswerKey, s.answerValues.correctText.Take("correctAnswer"));
    }
    static void Record(const EntrySlots& s, ImageGuessQuestion& e) {
        RecordHeader(s, e);
        e.question = s.question.value;
        e.image = s.image.value;
        e.answer.correctAnswer = s.answerValues.correctText.value;
    }
};
template <>
struct Kind<ImageTextABCDQuestion> {
    static constexpr QuestionKind kind{"image", "text_abcd"};
    static constexpr Correct correct = Correct::Index;
    static void Fill(const EntrySlots& s, QuestionBuilder& b) {
        b.Header(s);
        b.Shown(kQuestionKey, s.question.Take("question"));
        b.Shown(kImageKey, s.image.Take("image"));
        s.answer.Require("answer");
        b.AnswerList(kAnswersKey, s.answerValues.answers.Take("answers"));
        b.AnswerInt(kCorrectAnswerKey, s.answerValues.correctIndex.Take("correctAnswer"));
    }
    static void Record(const EntrySlots& s, ImageTextABCDQuestion& e) {
        RecordHeader(s, e);
        e.question = s.question.value;
        e.image = s.image.value;
        e.answer.answers = Copies(*s.answerValues.answers.items);
        e.answer.correctAnswer = s.answerValues.correctIndex.value;
    }
};
template <>
struct Kind<ImageTrueFalseQuestion> {
    static constexpr QuestionKind kind{"image", "tf"};
    static constexpr Correct correct = Correct::Truth;
    static void Fill(const EntrySlots& s, QuestionBuilder& b) {
        b.Header(s);
        b.Shown(kQuestionKey, s.question.Take("question"));
        b.Shown(kImageKey, s.image.Take("image"));
        s.answer.Require("answer");
        b.AnswerBool(kCorrectAnswerKey, s.answerValues.correctTruth.Take("correctAnswer"));
    }
    static void Record(const EntrySlots& s, ImageTrueFalseQuestion& e) {
        RecordHeader(s, e);
        e.question = s.question.value;
        e.image = s.image.value;
        e.answer.correctAnswer = s.answerValues.correctTruth.value;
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

// Reads the root's "questions" entry by entry into Questions kept in `store`, each held to the
// structural rules before it goes to `take` with the slots it was read from.
template <class Entry, class Take>
std::optional<std::string> ParseEntries(std::string_view fileName, std::string_view text, size_t capacity,
                                        ContentStore& store, Take&& take) {
    return ParseFile(fileName, text, capacity, [&](od::object root) {
        bool found = false;
        EntrySlots slots;
        std::vector<std::string_view> listItems;
        QuestionBuilder builder(store);
        for (auto f : root) {
            od::field field = Must(std::move(f));
            if (KeyOf(field) != "questions") continue;
            found = true;
            od::value list = field.value();
            if (TypeOf(list) != od::json_type::array) Fail("\"questions\" must be a list");
            size_t i = 0;
            for (auto item : Must(list.get_array())) {
                od::value v = Must(std::move(item));
                try {
                    if (TypeOf(v) != od::json_type::object) Fail("must be an object");
                    slots.Read(Must(v.get_object()), Kind<Entry>::correct, listItems);
                    builder.Start();
                    Kind<Entry>::Fill(slots, builder);
                } catch (ContentFault& fault) {
                    fault.message = "entry " + std::to_string(i) + ": " + fault.message;
                    throw;
                }
                const Question& q = builder.Finish();
                if (auto broken = ValidateQuestion(q, Kind<Entry>::kind))
                    Fail("entry " + std::to_string(i) + " (\"" + q.uuid.str() + "\"): " + *broken);
                take(q, slots);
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
    ContentStore checked;  // the Questions the rules read, gone with this call
    auto error = ParseEntries<Entry>(fileName, text, 0, checked, [&](const Question&, const EntrySlots& slots) {
        Kind<Entry>::Record(slots, list.questions.emplace_back());
    });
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
std::optional<std::string> AppendQuestions(std::string_view fileName, const std::string& text, std::deque<Question>& into,
                                           ContentStore& store) {
    using Entry = typename decltype(List::questions)::value_type;
    size_t before = into.size();
    auto error = ParseEntries<Entry>(fileName, text, text.capacity(), store,
                                     [&](const Question& q, const EntrySlots&) { into.push_back(q); });
    if (error) into.resize(before);
    return error;
}

#define TRIVIUM_APPEND_QUESTIONS(List) \
    template std::optional<std::string> AppendQuestions<List>(std::string_view, const std::string&, std::deque<Question>&, ContentStore&);
TRIVIUM_APPEND_QUESTIONS(TextABCDQuestionList)
TRIVIUM_APPEND_QUESTIONS(TextTrueFalseQuestionList)
TRIVIUM_APPEND_QUESTIONS(PickEarliestQuestionList)
TRIVIUM_APPEND_QUESTIONS(ArrangeEventsQuestionList)
TRIVIUM_APPEND_QUESTIONS(ImageGuessQuestionList)
TRIVIUM_APPEND_QUESTIONS(ImageTextABCDQuestionList)
TRIVIUM_APPEND_QUESTIONS(ImageTrueFalseQuestionList)
#undef TRIVIUM_APPEND_QUESTIONS

}  // namespace trivium
