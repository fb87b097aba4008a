#include "game/data/properties.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace trivium {

ContentKey::ContentKey(std::string_view name) {
    // The names stay put in a deque, so the set can index them by view. A handful of keys in all.
    static std::mutex lock;
    static std::deque<std::string> names;
    static std::unordered_map<std::string_view, const std::string*> index;
    std::lock_guard<std::mutex> hold(lock);
    auto it = index.find(name);
    if (it == index.end()) {
        const std::string& kept = names.emplace_back(name);
        it = index.emplace(kept, &kept).first;
    }
    name_ = it->second;
}

void Properties::Set(std::string_view key, ContentValue value) { Set(ContentKey(key), std::move(value)); }

void Properties::Set(ContentKey key, ContentValue value) {
    for (auto& [k, v] : entries_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

const ContentValue* Properties::Find(std::string_view key) const {
    for (const auto& [k, v] : entries_)
        if (k.name() == key) return &v;
    return nullptr;
}

namespace {
template <class T>
std::optional<T> GetAs(const Properties& properties, std::string_view key) {
    const ContentValue* value = properties.Find(key);
    if (!value) return std::nullopt;
    if (const T* typed = std::get_if<T>(value)) return *typed;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> GetText(const Properties& properties, std::string_view key) {
    return GetAs<std::string>(properties, key);
}
std::optional<int> GetInt(const Properties& properties, std::string_view key) { return GetAs<int>(properties, key); }
std::optional<bool> GetBool(const Properties& properties, std::string_view key) {
    return GetAs<bool>(properties, key);
}
TextList GetTextList(const Properties& properties, std::string_view key) {
    return GetAs<TextList>(properties, key).value_or(nullptr);
}

}  // namespace trivium
