/*
 * Turns key names into small shared numbers and keeps each record's values in a flat table that
 * carries its own end mark. A Set call wraps the value in an entry and passes it to Put, which
 * copies the old table, changes the copy and has Lay write it out anew. Readers scan a table with
 * Find and then check the entry's type. The list of key names is shared by the whole program, and
 * adding to it happens under a lock.
 */
#include "game/data/properties.h"

#include <deque>
#include <mutex>
#include <new>
#include <unordered_map>

namespace trivium {
namespace {

// The names stay put in a deque, so the index can hold views of them. A handful of keys in all;
// number 0 is the empty key.
struct KeyNames {
    std::mutex lock;
    std::deque<std::string> names{std::string()};
    std::unordered_map<std::string_view, uint16_t> index{{std::string_view(), 0}};
};

KeyNames& Keys() {
    static KeyNames keys;
    return keys;
}

}  // namespace

ContentKey::ContentKey(std::string_view name) {
    KeyNames& keys = Keys();
    std::lock_guard<std::mutex> hold(keys.lock);
    auto it = keys.index.find(name);
    if (it == keys.index.end()) {
        // The index must view this kept copy, since the caller's text may be gone after the call.
        // The first new name lands behind the empty key, so the count is 2 and its number is 1.
        // Numbers have 16 bits, so distinct names must stay within 65,536, the empty one included.
        const std::string& kept = keys.names.emplace_back(name);
        it = keys.index.emplace(kept, static_cast<uint16_t>(keys.names.size() - 1)).first;
    }
    index_ = it->second;
}

// Read without the lock: a name, once added, never moves or changes.
const std::string& ContentKey::name() const { return Keys().names[index_]; }

Properties Properties::Lay(ContentStore& store, std::span<const ContentEntry> entries) {
    Properties laid;
    if (entries.empty()) return laid;
    auto* into = store.AllocateArray<ContentEntry>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        ContentEntry* e = new (into + i) ContentEntry(entries[i]);
        // Set afresh on each copy, because entries taken from an older table bring their end mark
        // along. When a third entry joins a table of two, the second one's old mark is cleared
        // here and the third gets it; otherwise scans would stop early.
        e->endsTable = i + 1 == entries.size();
    }
    laid.entries_ = into;
    return laid;
}

size_t Properties::size() const {
    if (!entries_) return 0;
    // Starts at one because a table that exists has at least one entry; Lay leaves the pointer
    // null for none.
    size_t count = 1;
    while (!entries_[count - 1].endsTable) ++count;
    return count;
}

void Properties::Put(ContentEntry entry) {
    std::vector<ContentEntry> entries(begin(), end());
    bool replaced = false;
    for (ContentEntry& e : entries)
        if (e.key == entry.key) {
            // A replaced value keeps its place in the order.
            e = entry;
            replaced = true;
        }
    if (!replaced) entries.push_back(entry);
    *this = Lay(ContentStore::MadeInCode(), entries);
}

void Properties::Set(std::string_view key, std::string_view text) {
    Put(ContentEntry::Text(ContentKey(key), ContentStore::MadeInCode().KeepBytes(text)));
}
void Properties::Set(std::string_view key, int value) { Put(ContentEntry::Int(ContentKey(key), value)); }
void Properties::Set(std::string_view key, bool value) { Put(ContentEntry::Bool(ContentKey(key), value)); }

void Properties::Set(std::string_view key, const std::vector<std::string>& list) {
    ContentStore& store = ContentStore::MadeInCode();
    // The items are views, so each text's bytes are kept as well and the caller's list may go away
    // afterwards.
    auto* items = store.AllocateArray<std::string_view>(list.size());
    for (size_t i = 0; i < list.size(); ++i) new (items + i) std::string_view(store.KeepBytes(list[i]));
    Put(ContentEntry::List(ContentKey(key), TextList(items, list.size())));
}

// Content holds hundreds of thousands of these.
static_assert(sizeof(ContentEntry) <= 16);

const ContentEntry* Properties::Find(std::string_view key) const {
    if (!entries_) return nullptr;
    for (const ContentEntry* e = entries_;; ++e) {
        // Compares names rather than making a ContentKey, so looking up an unknown key adds
        // nothing to the shared names.
        if (std::string_view(e->key.name()) == key) return e;
        if (e->endsTable) return nullptr;
    }
}

const ContentEntry* Properties::Find(ContentKey key) const {
    if (!entries_) return nullptr;
    for (const ContentEntry* e = entries_;; ++e) {
        if (e->key == key) return e;
        if (e->endsTable) return nullptr;
    }
}

namespace {

std::optional<std::string_view> TextIn(const ContentEntry* e) {
    if (!e || e->type != ContentType::Text) return std::nullopt;
    return e->text();
}
std::optional<int> IntIn(const ContentEntry* e) {
    // Nothing is converted: a bool under the key reads as none here, just like a missing key.
    if (!e || e->type != ContentType::Int) return std::nullopt;
    return e->number();
}
TextList ListIn(const ContentEntry* e) {
    if (!e || e->type != ContentType::List) return {};
    return e->list();
}

}  // namespace

std::optional<std::string_view> GetText(const Properties& properties, std::string_view key) {
    return TextIn(properties.Find(key));
}
std::optional<int> GetInt(const Properties& properties, std::string_view key) { return IntIn(properties.Find(key)); }
std::optional<bool> GetBool(const Properties& properties, std::string_view key) {
    const ContentEntry* e = properties.Find(key);
    if (!e || e->type != ContentType::Bool) return std::nullopt;
    return e->truth();
}
TextList GetTextList(const Properties& properties, std::string_view key) { return ListIn(properties.Find(key)); }
std::optional<std::string_view> GetText(const Properties& properties, ContentKey key) {
    return TextIn(properties.Find(key));
}
std::optional<int> GetInt(const Properties& properties, ContentKey key) { return IntIn(properties.Find(key)); }
TextList GetTextList(const Properties& properties, ContentKey key) { return ListIn(properties.Find(key)); }

}  // namespace trivium
