#include "game/data/content_json.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>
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

// The field or item itself, not a copy: the result's own is used in place (copying the just-built
// iterator state back and forth costs a stall on every value).
od::field& Field(simdjson::simdjson_result<od::field>& result) {
    if (auto error = result.error()) [[unlikely]]
        throw SyntaxFault{error};
    return const_cast<od::field&>(std::as_const(result).value_unsafe());
}
od::value& Element(simdjson::simdjson_result<od::value>& result) {
    if (auto error = result.error()) [[unlikely]]
        throw SyntaxFault{error};
    return const_cast<od::value&>(std::as_const(result).value_unsafe());
}

od::json_type TypeOf(od::value& v) { return Must(v.type()); }

// A field's key as written, matched in place against the names a record knows without first
// finding where it ends: a name matches when it and then the closing quote open the key.
struct RawKey {
    const char* raw;  // just past the opening quote, inside the padded buffer
    char first() const { return *raw; }
    template <size_t N>
    bool operator()(const char (&name)[N]) const {
        return std::memcmp(raw, name, N - 1) == 0 && raw[N - 1] == '"';
    }
    bool escaped() const {
        const char* end = raw;
        while (*end != '"' && *end != '\\') ++end;  // the key is a valid string: it ends in a quote
        return *end == '\\';
    }
};
// A key with escapes, once unescaped (into the parser's buffer): rare, so it is matched plainly.
struct PlainKey {
    std::string_view key;
    char first() const { return key.empty() ? '\0' : key.front(); }
    template <size_t N>
    bool operator()(const char (&name)[N]) const {
        return key == std::string_view(name, N - 1);
    }
};

// Reads each field of `object` with `read(key, value)`, which returns false for a key it does not
// know; such a key is matched again once unescaped, if it has escapes.
template <class Read>
void ReadFields(od::object& object, Read&& read) {
    for (auto f : object) {
        od::field& field = Field(f);
        RawKey key{field.key().raw()};
        od::value& v = field.value();
        if (read(key, v) || !key.escaped()) [[likely]]
            continue;
        read(PlainKey{Must(field.unescaped_key())}, v);
    }
}

// The value as an object or a list (`type` names which); false when it is a value of another
// kind (left unread).
template <class Container>
bool As(od::value& v, Container& out, od::json_type type) {
    auto error = v.get(out);
    if (!error) [[likely]]
        return true;
    if (error == simdjson::INCORRECT_TYPE && TypeOf(v) != type) return false;
    throw SyntaxFault{error};
}
bool AsObject(od::value& v, od::object& out) { return As(v, out, od::json_type::object); }
bool AsArray(od::value& v, od::array& out) { return As(v, out, od::json_type::array); }

// Whether the `n` bytes at `p` hold a backslash. Content strings are short, so eight bytes are
// tested at a time in place of a call; the last word may reach past the string (never past the
// padded buffer) and its bytes there are masked off.
bool HasBackslash(const char* p, size_t n) {
    static_assert(std::endian::native == std::endian::little, "the mask below is laid out for little-endian words");
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u, kSlashes = 0x5c5c5c5c5c5c5c5cu;
    for (;; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        uint64_t x = word ^ kSlashes;  // a zero byte where a backslash is
        if (n < 8) x |= ~uint64_t{0} << (8 * n);  // bytes past the string never match (little-endian)
        if ((x - kOnes) & ~x & kHighs) return true;
        if (n <= 8) return false;
    }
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
    if (end >= start && !HasBackslash(start, static_cast<size_t>(end - start))) {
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
        od::array list;
        if (!AsArray(v, list)) {
            fault = "must be a list of strings";
            return;
        }
        for (auto item : list) {
            od::value& element = Element(item);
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
        ReadFields(object, [&](const auto& key, od::value& v) {
            switch (key.first()) {
                case 'c':
                    if (!key("correctAnswer")) return false;
                    if (correct == Correct::Index) correctIndex.Read(v);
                    else if (correct == Correct::Truth) correctTruth.Read(v);
                    else correctText.Read(v);
                    return true;
                case 'a':
                    if (!key("answers")) return false;
                    answers.Read(v);
                    return true;
                case 'e':
                    if (key("event1")) event1.Read(v);
                    else if (key("event2")) event2.Read(v);
                    else if (key("event3")) event3.Read(v);
                    else if (key("event4")) event4.Read(v);
                    else return false;
                    return true;
                default: return false;
            }
        });
    }
};

struct EntrySlots {
    TextSlot type, category, answerType, uuid, question, image, explanation, pictureDescription;
    Slot answer;  // read into `answerValues` in place
    AnswerSlots answerValues;

    // Only the flags: a value counts once its slot is present again, so the entry before costs nothing.
    void Clear() {
        for (Slot* slot : {static_cast<Slot*>(&type), static_cast<Slot*>(&category), static_cast<Slot*>(&answerType),
                           static_cast<Slot*>(&uuid), static_cast<Slot*>(&question), static_cast<Slot*>(&image),
                           static_cast<Slot*>(&explanation), static_cast<Slot*>(&pictureDescription), &answer})
            slot->present = false;
        answerValues.Clear();
    }
    void Read(od::object object, Correct correct, std::vector<std::string_view>& listItems) {
        Clear();
        answerValues.answers.items = &listItems;
        // By the first letter, then the one or two names it can start.
        ReadFields(object, [&](const auto& key, od::value& v) {
            switch (key.first()) {
                case 't':
                    if (!key("type")) return false;
                    type.Read(v);
                    return true;
                case 'c':
                    if (!key("category")) return false;
                    category.Read(v);
                    return true;
                case 'u':
                    if (!key("uuid")) return false;
                    uuid.Read(v);
                    return true;
                case 'q':
                    if (!key("question")) return false;
                    question.Read(v);
                    return true;
                case 'i':
                    if (!key("image")) return false;
                    image.Read(v);
                    return true;
                case 'e':
                    if (!key("explanation")) return false;
                    explanation.Read(v);
                    return true;
                case 'p':
                    if (!key("pictureDescription")) return false;
                    pictureDescription.Read(v);
                    return true;
                case 'a':
                    if (key("answerType")) {
                        answerType.Read(v);
                        return true;
                    }
                    if (!key("answer")) return false;
                    answer.Seen();
                    if (od::object values; AsObject(v, values)) answerValues.Read(values, correct);
                    else answer.fault = "must be an object";
                    return true;
                default: return false;
            }
        });
    }
};

// Interned once: records hold these small numbers instead of their names.
const ContentKey kQuestionKey("question"), kImageKey("image"), kAnswersKey("answers"),
    kCorrectAnswerKey("correctAnswer"), kEvent1Key("event1"), kEvent2Key("event2"), kEvent3Key("event3"),
    kEvent4Key("event4"), kExplanationKey("explanation"), kPictureDescriptionKey("pictureDescription");

// The values of a header key that repeat from entry to entry (its levels' ids), each kept once
// in the store. A small table indexed by length and last letter answers nearly every entry at
// once; the ids come from a short list, or past that from a hash map.
class NameTable {
public:
    explicit NameTable(ContentStore& store) : store_(store) {}
    ContentText Intern(std::string_view text) {
        if (text.empty()) return {};
        Known& cached = recent_[(text.size() * 31 + static_cast<unsigned char>(text.back())) % kRecent];
        if (SameText(cached.text, text)) return cached.kept;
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
                if (SameText(name.text, text)) return name;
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
    static constexpr size_t kListed = 64;
    static constexpr size_t kRecent = 64;
    ContentStore& store_;
    Known recent_[kRecent] = {};
    std::vector<Known> known_;
    std::unordered_map<std::string_view, ContentText> many_;  // past the list; keys view the store's copies
};

// One entry's values once its slots have given them up, in the records' key order: what the
// rules read, and the rest of what the Question keeps. Views into the parser's buffers.
struct EntryValues {
    QuestionValues checked;
    std::string_view category;
    std::optional<std::string_view> image;
    std::optional<bool> correctTruth;
    size_t events = 0;

    // For the next entry: only what a kind may leave unset, since each sets its own texts (one
    // reused record costs a few stores, where a fresh one is a few hundred bytes cleared).
    void Clear() {
        checked.question.reset();
        checked.explanation.reset();
        checked.pictureDescription.reset();
        checked.answers = {};
        checked.correctIndex.reset();
        checked.correctText.reset();
        image.reset();
        correctTruth.reset();
        events = 0;
    }
};

// One Question laid out in the store from values already checked: texts copied once, and its two
// tables side by side in one piece.
class QuestionBuilder {
public:
    explicit QuestionBuilder(ContentStore& store) : store_(store), categories_(store) {}

    const Question& Build(const EntryValues& v) {
        const QuestionValues& c = v.checked;
        question_ = Question();
        // Every entry of a file that passed its checks has the file's "type" and "answerType".
        if (type_.empty()) {
            type_ = store_.KeepText(c.type);
            answerType_ = store_.KeepText(c.answerType);
        }
        question_.type = type_;
        question_.category = categories_.Intern(v.category);
        question_.answerType = answerType_;
        question_.uuid = store_.KeepText(c.uuid);

        const size_t shown = size_t{c.explanation.has_value()} + c.question.has_value() + v.image.has_value() +
                             c.pictureDescription.has_value();
        const size_t n = shown + !c.answers.empty() + v.events +
                         (c.correctIndex.has_value() || v.correctTruth.has_value() || c.correctText.has_value());
        ContentEntry* laid = store_.AllocateArray<ContentEntry>(n);
        ContentEntry* next = laid;
        auto put = [&](const ContentEntry& e) { new (next++) ContentEntry(e); };
        if (c.explanation) put(Text(kExplanationKey, *c.explanation));
        if (c.question) put(Text(kQuestionKey, *c.question));
        if (v.image) put(Text(kImageKey, *v.image));
        if (c.pictureDescription) put(Text(kPictureDescriptionKey, *c.pictureDescription));
        if (!c.answers.empty()) {
            auto* kept = store_.AllocateArray<std::string_view>(c.answers.size());
            for (size_t i = 0; i < c.answers.size(); ++i) new (kept + i) std::string_view(store_.KeepBytes(c.answers[i]));
            put(ContentEntry::List(kAnswersKey, TextList(kept, c.answers.size())));
        }
        static const ContentKey* const kEvents[] = {&kEvent1Key, &kEvent2Key, &kEvent3Key, &kEvent4Key};
        for (size_t i = 0; i < v.events; ++i) put(Text(*kEvents[i], c.events[i]));
        if (c.correctIndex) put(ContentEntry::Int(kCorrectAnswerKey, *c.correctIndex));
        else if (v.correctTruth) put(ContentEntry::Bool(kCorrectAnswerKey, *v.correctTruth));
        else if (c.correctText) put(Text(kCorrectAnswerKey, *c.correctText));
        question_.properties = Properties::InPlace({laid, shown});
        question_.answer.properties = Properties::InPlace({laid + shown, n - shown});
        return question_;
    }

private:
    ContentEntry Text(ContentKey key, std::string_view text) { return ContentEntry::Text(key, store_.KeepBytes(text)); }

    ContentStore& store_;
    ContentText type_, answerType_;  // the file's, kept once
    NameTable categories_;
    Question question_;
};

// Each kind: its "type" and "answerType", what its "correctAnswer" holds, and the values its
// Question takes from the slots, in the records' key order; Record copies the same values into
// the file record.
template <class Entry>
struct Kind;

void TakeHeader(const EntrySlots& s, EntryValues& v) {
    v.checked.type = s.type.Take("type");
    v.category = s.category.Take("category");
    v.checked.answerType = s.answerType.Take("answerType");
    v.checked.uuid = s.uuid.Take("uuid");
    if (s.explanation.present) v.checked.explanation = s.explanation.Take("explanation");
    if (s.pictureDescription.present) v.checked.pictureDescription = s.pictureDescription.Take("pictureDescription");
}

template <class Entry>
void RecordHeader(const EntrySlots& s, Entry& e) {
    e.type = s.type.value;
    e.category = s.category.value;
    e.answerType = s.answerType.value;
    e.uuid = s.uuid.value;
    if (s.explanation.present) e.explanation = std::string(s.explanation.value);
    if constexpr (requires { e.pictureDescription; })
        if (s.pictureDescription.present) e.pictureDescription = std::string(s.pictureDescription.value);
}

std::vector<std::string> Copies(const std::vector<std::string_view>& items) {
    return std::vector<std::string>(items.begin(), items.end());
}

template <>
struct Kind<TextABCDQuestion> {
    static constexpr QuestionKind kind{"text", "text_abcd"};
    static constexpr Correct correct = Correct::Index;
    static void Take(const EntrySlots& s, EntryValues& v) {
        TakeHeader(s, v);
        v.checked.question = s.question.Take("question");
        s.answer.Require("answer");
        v.checked.answers = s.answerValues.answers.Take("answers");
        v.checked.correctIndex = s.answerValues.correctIndex.Take("correctAnswer");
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
    static void Take(const EntrySlots& s, EntryValues& v) {
        TakeHeader(s, v);
        v.checked.question = s.question.Take("question");
        s.answer.Require("answer");
        v.correctTruth = s.answerValues.correctTruth.Take("correctAnswer");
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
    static void Take(const EntrySlots& s, EntryValues& v) {
        TakeHeader(s, v);
        s.answer.Require("answer");
        v.checked.events[0] = s.answerValues.event1.Take("event1");
        v.checked.events[1] = s.answerValues.event2.Take("event2");
        v.events = 2;
        v.checked.correctIndex = s.answerValues.correctIndex.Take("correctAnswer");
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
    static void Take(const EntrySlots& s, EntryValues& v) {
        TakeHeader(s, v);
        s.answer.Require("answer");
        v.checked.events[0] = s.answerValues.event1.Take("event1");
        v.checked.events[1] = s.answerValues.event2.Take("event2");
        v.checked.events[2] = s.answerValues.event3.Take("event3");
        v.checked.events[3] = s.answerValues.event4.Take("event4");
        v.events = 4;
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
    static void Take(const EntrySlots& s, EntryValues& v) {
        TakeHeader(s, v);
        v.checked.question = s.question.Take("question");
        v.image = s.image.Take("image");
        s.answer.Require("answer");
        v.checked.correctText = s.answerValues.correctText.Take("correctAnswer");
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
    static void Take(const EntrySlots& s, EntryValues& v) {
        TakeHeader(s, v);
        v.checked.question = s.question.Take("question");
        v.image = s.image.Take("image");
        s.answer.Require("answer");
        v.checked.answers = s.answerValues.answers.Take("answers");
        v.checked.correctIndex = s.answerValues.correctIndex.Take("correctAnswer");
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
    static void Take(const EntrySlots& s, EntryValues& v) {
        TakeHeader(s, v);
        v.checked.question = s.question.Take("question");
        v.image = s.image.Take("image");
        s.answer.Require("answer");
        v.correctTruth = s.answerValues.correctTruth.Take("correctAnswer");
    }
    static void Record(const EntrySlots& s, ImageTrueFalseQuestion& e) {
        RecordHeader(s, e);
        e.question = s.question.value;
        e.image = s.image.value;
        e.answer.correctAnswer = s.answerValues.correctTruth.value;
    }
};

}  // namespace

struct SharedContentParser::Parser {
    od::parser parser;
};

namespace {

// The parser the question files of the current load share, if any.
SharedContentParser::Parser*& SharedParser() {
    thread_local SharedContentParser::Parser* shared = nullptr;
    return shared;
}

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
    // The load's shared parser, or one of this file's own whose buffers go as soon as it is read.
    std::optional<od::parser> own;
    od::parser& parser = SharedParser() ? SharedParser()->parser : own.emplace();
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
            od::field& field = Field(f);
            if (Must(field.unescaped_key()) != "questions") continue;
            found = true;
            od::value& value = field.value();
            od::array list;
            if (!AsArray(value, list)) Fail("\"questions\" must be a list");
            size_t i = 0;
            EntryValues values;
            for (auto item : list) {
                od::value& v = Element(item);
                values.Clear();
                try {
                    od::object entry;
                    if (!AsObject(v, entry)) Fail("must be an object");
                    slots.Read(entry, Kind<Entry>::correct, listItems);
                    Kind<Entry>::Take(slots, values);
                } catch (ContentFault& fault) {
                    fault.message = "entry " + std::to_string(i) + ": " + fault.message;
                    throw;
                }
                // Checked while the values are still the parser's, so a broken entry costs the store nothing.
                if (auto broken = ValidateQuestion(values.checked, Kind<Entry>::kind)) [[unlikely]]
                    Fail("entry " + std::to_string(i) + " (\"" + std::string(values.checked.uuid) + "\"): " + *broken);
                take(builder.Build(values), slots);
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

SharedContentParser::SharedContentParser() : parser_(std::make_unique<Parser>()), before_(SharedParser()) {
    SharedParser() = parser_.get();
}
SharedContentParser::~SharedContentParser() { SharedParser() = before_; }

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
