#include "game/data/content_store.h"

namespace trivium {
namespace {

// Large enough that a big catalogue needs few blocks, small enough that the shipped one wastes little.
constexpr size_t kBlockBytes = 64 * 1024;

}  // namespace

ContentText::ContentText(std::string_view text) {
    if (text.empty()) return;
    *this = ContentStore::MadeInCode().KeepText(text);
}

void* ContentStore::AllocateInNewBlock(size_t bytes) {
    // A piece larger than a quarter block gets a block of its own, so the current one keeps its room.
    if (bytes > kBlockBytes / 4) return blocks_.emplace_back(new std::byte[bytes]).get();
    // A new block starts at new's alignment, which is enough for any piece.
    std::byte* piece = blocks_.emplace_back(new std::byte[kBlockBytes]).get();
    next_ = piece + bytes;
    left_ = kBlockBytes - bytes;
    return piece;
}

std::string_view ContentStore::KeepBytes(std::string_view text) {
    if (text.empty()) return {};
    char* bytes = static_cast<char*>(Allocate(text.size(), 1));
    std::memcpy(bytes, text.data(), text.size());
    return {bytes, text.size()};
}

ContentText ContentStore::KeepText(std::string_view text) {
    if (text.empty()) return {};
    auto size = static_cast<uint32_t>(text.size());
    char* stored = static_cast<char*>(Allocate(sizeof size + text.size(), alignof(uint32_t)));
    std::memcpy(stored, &size, sizeof size);
    std::memcpy(stored + sizeof size, text.data(), text.size());
    return ContentText(stored, 0);
}

ContentStore& ContentStore::MadeInCode() {
    static ContentStore store;
    return store;
}

}  // namespace trivium
