#include "game/data/properties.h"

namespace trivium {

void Properties::Set(std::string key, ContentValue value) {
    for (auto& [k, v] : entries_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    entries_.emplace_back(std::move(key), std::move(value));
}

const ContentValue* Properties::Find(std::string_view key) const {
    for (const auto& [k, v] : entries_)
        if (k == key) return &v;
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
