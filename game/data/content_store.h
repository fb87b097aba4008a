// Where the content's texts and small tables live: a store that hands out pieces of large blocks
// and frees them all at once when it goes. Records point into it, so a hundred thousand questions
// cost a few hundred blocks instead of a million small allocations. Nothing here parses or reads files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace trivium {

class ContentStore;

// Whether two texts are the same. Content's kinds and ids are short: two overlapping words compare
// most of them without a call.
inline bool SameText(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    auto sameWords = [&](auto word) {
        decltype(word) a0, a1, b0, b1;
        std::memcpy(&a0, a.data(), sizeof word);
        std::memcpy(&b0, b.data(), sizeof word);
        std::memcpy(&a1, a.data() + n - sizeof word, sizeof word);
        std::memcpy(&b1, b.data() + n - sizeof word, sizeof word);
        return a0 == b0 && a1 == b1;
    };
    if (n >= 8 && n <= 16) return sameWords(uint64_t{});
    if (n >= 4 && n < 8) return sameWords(uint32_t{});
    return std::memcmp(a.data(), b.data(), n) == 0;
}

// A text of a content record, kept in a ContentStore with its length in front, so a record holds
// one pointer per text. Assigning a text made in code (a preview, a test) keeps a copy of it in a
// store that lasts the whole run; the loader hands out the texts it kept in its catalogue's store.
class ContentText {
public:
    ContentText() = default;
    ContentText(std::string_view text);
    ContentText(const std::string& text) : ContentText(std::string_view(text)) {}
    ContentText(const char* text) : ContentText(std::string_view(text)) {}

    std::string_view view() const {
        if (!stored_) return {};
        uint32_t size;
        std::memcpy(&size, stored_, sizeof size);
        return {stored_ + sizeof size, size};
    }
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }
    std::string str() const { return std::string(view()); }
    bool empty() const { return view().empty(); }
    size_t size() const { return view().size(); }

    friend bool operator==(ContentText a, ContentText b) { return a.stored_ == b.stored_ || a.view() == b.view(); }
    friend bool operator==(ContentText a, std::string_view b) { return a.view() == b; }
    friend bool operator==(ContentText a, const std::string& b) { return a.view() == b; }
    friend bool operator==(ContentText a, const char* b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, ContentText text) { return out << text.view(); }

private:
    friend class ContentStore;
    explicit ContentText(const char* stored, int) : stored_(stored) {}

    const char* stored_ = nullptr;  // the length, then the bytes; nullptr is the empty text
};

// A store of bytes that only grows; moving it keeps every piece where it is.
class ContentStore {
public:
    ContentStore() = default;
    ContentStore(ContentStore&&) noexcept = default;
    ContentStore& operator=(ContentStore&&) noexcept = default;
    ContentStore(const ContentStore&) = delete;
    ContentStore& operator=(const ContentStore&) = delete;

    // Room for `bytes` at the given alignment (a power of two, at most 16), valid until the store goes.
    void* Allocate(size_t bytes, size_t alignment) {
        size_t skip = (alignment - reinterpret_cast<uintptr_t>(next_) % alignment) % alignment;
        if (!next_ || skip + bytes > left_) [[unlikely]]
            return AllocateInNewBlock(bytes);
        std::byte* piece = next_ + skip;
        next_ = piece + bytes;
        left_ -= skip + bytes;
        return piece;
    }
    template <class T>
    T* AllocateArray(size_t count) {
        return static_cast<T*>(Allocate(sizeof(T) * count, alignof(T)));
    }
    // A copy of `text`: the bytes alone, or as a record's text with its length in front.
    std::string_view KeepBytes(std::string_view text) {
        if (text.empty()) return {};
        char* bytes = static_cast<char*>(Allocate(text.size(), 1));
        CopyBytes(bytes, text.data(), text.size());
        return {bytes, text.size()};
    }
    ContentText KeepText(std::string_view text) {
        if (text.empty()) return {};
        auto size = static_cast<uint32_t>(text.size());
        char* stored = static_cast<char*>(Allocate(sizeof size + text.size(), alignof(uint32_t)));
        std::memcpy(stored, &size, sizeof size);
        CopyBytes(stored + sizeof size, text.data(), text.size());
        return ContentText(stored, 0);
    }

    // The store that keeps the values of records made in code, for the whole run (main thread only,
    // as all content is).
    static ContentStore& MadeInCode();

private:
    void* AllocateInNewBlock(size_t bytes);

    // Content texts are short: up to 64 bytes are moved in a few overlapping words, in place of a call.
    static void CopyBytes(char* to, const char* from, size_t n) {
        if (n > 64) {
            std::memcpy(to, from, n);
        } else if (n > 32) {
            CopyWords<uint64_t, 4>(to, from, n);
        } else if (n > 16) {
            CopyWords<uint64_t, 2>(to, from, n);
        } else if (n >= 8) {
            CopyWords<uint64_t, 1>(to, from, n);
        } else if (n >= 4) {
            CopyWords<uint32_t, 1>(to, from, n);
        } else {
            for (size_t i = 0; i < n; ++i) to[i] = from[i];
        }
    }
    // The first and the last `Count` words of the `n` bytes (n at least Count words, at most twice).
    template <class Word, size_t Count>
    static void CopyWords(char* to, const char* from, size_t n) {
        Word head[Count], tail[Count];
        std::memcpy(head, from, sizeof head);
        std::memcpy(tail, from + n - sizeof tail, sizeof tail);
        std::memcpy(to, head, sizeof head);
        std::memcpy(to + n - sizeof tail, tail, sizeof tail);
    }

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
};

}  // namespace trivium
