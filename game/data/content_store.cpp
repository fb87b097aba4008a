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

ContentStore& ContentStore::MadeInCode() {
    static ContentStore store;
    return store;
}

}  // namespace trivium
