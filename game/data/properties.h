// The loosely typed values that content records carry under text keys, and their typed readers.
// Values are read-only once loaded; nothing here parses files.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/content_store.h"

namespace trivium {

// A list of texts shared by reference: a question's "answers" is the one list its catalogue
// holds, whoever reads it.
using TextList = std::span<const std::string_view>;

// A key of content values, interned: every record naming "question" holds the same small number,
// so a value carries no copy of its key.
class ContentKey {
public:
    ContentKey() = default;  // the empty key, which no record uses
    explicit ContentKey(std::string_view name);
    const std::string& name() const;
    friend bool operator==(ContentKey a, ContentKey b) { return a.index_ == b.index_; }

private:
    uint16_t index_ = 0;
};

enum class ContentType : uint8_t { None, Text, Int, Bool, List };

// One value under its key, in 16 bytes: the texts and lists it names live in a ContentStore.
struct ContentEntry {
    const void* data = nullptr;  // a text's bytes or a list's items
    uint32_t size = 0;           // their count, or the int or bool itself
    ContentKey key;
    ContentType type = ContentType::None;
    bool endsTable = false;  // set by Properties on the last entry of a table, which has no count

    static ContentEntry Text(ContentKey key, std::string_view text) {
        return {text.data(), static_cast<uint32_t>(text.size()), key, ContentType::Text};
    }
    static ContentEntry Int(ContentKey key, int value) {
        return {nullptr, static_cast<uint32_t>(value), key, ContentType::Int};
    }
    static ContentEntry Bool(ContentKey key, bool value) { return {nullptr, value ? 1u : 0u, key, ContentType::Bool}; }
    static ContentEntry List(ContentKey key, TextList list) {
        return {list.data(), static_cast<uint32_t>(list.size()), key, ContentType::List};
    }

    std::string_view text() const { return {static_cast<const char*>(data), size}; }
    int number() const { return static_cast<int>(size); }
    bool truth() const { return size != 0; }
    TextList list() const { return {static_cast<const std::string_view*>(data), size}; }
};

// The string-keyed values of a question or an answer, in the order they were set: a flat table of
// two to four entries in the catalogue's store, which beats a tree or a hash table at that size.
// The record holds one pointer, the last entry marks the end; copies share the table, which never
// changes once laid out.
class Properties {
public:
    Properties() = default;

    // Lays out `entries` as a table in `store` (the loader's way in).
    static Properties Lay(ContentStore& store, std::span<const ContentEntry> entries);
    // Makes the entries already in a store one table (the loader lays a record's two side by side).
    static Properties InPlace(std::span<ContentEntry> entries) {
        Properties laid;
        if (entries.empty()) return laid;
        entries.back().endsTable = true;
        laid.entries_ = entries.data();
        return laid;
    }

    // For records made in code: replaces the value of `key`, or adds the key at the end. The value
    // is copied into the store of values made in code, and this record gets a new table, so a
    // copy made before keeps what it had.
    void Set(std::string_view key, std::string_view text);
    void Set(std::string_view key, const std::string& text) { Set(key, std::string_view(text)); }
    void Set(std::string_view key, const char* text) { Set(key, std::string_view(text)); }
    void Set(std::string_view key, int value);
    void Set(std::string_view key, bool value);
    void Set(std::string_view key, const std::vector<std::string>& list);

    // The entry under `key`, or nullptr when the key is not there. An interned key is found
    // without comparing names.
    const ContentEntry* Find(std::string_view key) const;
    const ContentEntry* Find(ContentKey key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    size_t size() const;
    bool empty() const { return !entries_; }
    const ContentEntry* begin() const { return entries_; }
    const ContentEntry* end() const { return entries_ + size(); }

private:
    void Put(ContentEntry entry);

    const ContentEntry* entries_ = nullptr;  // none for an empty table
};

// Typed readers: none when the key is missing or holds a value of another type. Texts are views
// into the record's store, valid as long as the record.
std::optional<std::string_view> GetText(const Properties& properties, std::string_view key);
std::optional<int> GetInt(const Properties& properties, std::string_view key);
std::optional<bool> GetBool(const Properties& properties, std::string_view key);
// The shared list itself (not a copy); empty when missing or not a list.
TextList GetTextList(const Properties& properties, std::string_view key);
// The same for an interned key, for readers that go through every record.
std::optional<std::string_view> GetText(const Properties& properties, ContentKey key);
std::optional<int> GetInt(const Properties& properties, ContentKey key);
TextList GetTextList(const Properties& properties, ContentKey key);

}  // namespace trivium
