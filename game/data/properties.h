// The loosely typed values that content records carry under text keys, and their typed readers.
// Values are read-only once loaded; nothing here parses files.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace trivium {

// A list of texts shared by reference: a question's "answers" is the very list read from its file.
using TextList = std::shared_ptr<const std::vector<std::string>>;

// A loosely typed content value; std::monostate is "none".
using ContentValue = std::variant<std::monostate, std::string, int, bool, TextList>;

// A key of content values, interned: every record naming "question" points at the same text,
// held for the whole run, so a record keeps one pointer per key instead of its own copy.
class ContentKey {
public:
    explicit ContentKey(std::string_view name);
    const std::string& name() const { return *name_; }
    friend bool operator==(ContentKey a, ContentKey b) { return a.name_ == b.name_; }

private:
    const std::string* name_;
};

// The string-keyed values of a question or an answer, in the order they were set. Content records
// hold two to four keys, so a flat list beats a tree or a hash table here.
class Properties {
public:
    using Entry = std::pair<ContentKey, ContentValue>;

    // Replaces the value of `key`, or adds the key at the end.
    void Set(std::string_view key, ContentValue value);
    void Set(ContentKey key, ContentValue value);
    // Room for `count` keys in all, so a record made once holds no spare capacity.
    void Reserve(size_t count) { entries_.reserve(count); }
    // The value under `key`, or nullptr when the key is not there.
    const ContentValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

// Typed readers: none when the key is missing or holds a value of another type.
std::optional<std::string> GetText(const Properties& properties, std::string_view key);
std::optional<int> GetInt(const Properties& properties, std::string_view key);
std::optional<bool> GetBool(const Properties& properties, std::string_view key);
// The shared list itself (not a copy); nullptr when missing or not a list.
TextList GetTextList(const Properties& properties, std::string_view key);

}  // namespace trivium
