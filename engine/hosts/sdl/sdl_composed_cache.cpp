#include "engine/hosts/sdl/sdl_composed_cache.h"

#include <SDL.h>

#include <cstring>
#include <functional>

#include "engine/core/log.h"
#include "engine/hosts/sdl/sdl_slices.h"
#include "engine/hosts/sdl/sdl_software_renderer.h"
#include "engine/hosts/sdl/sdl_stretch.h"

namespace engine {
namespace {
void HashCombine(size_t& seed, size_t v) { seed ^= v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }
}  // namespace

bool ComposedKey::operator==(const ComposedKey& o) const {
    return picture == o.picture && generation == o.generation && width == o.width && height == o.height &&
           sliced == o.sliced && border.left == o.border.left && border.right == o.border.right &&
           border.top == o.border.top && border.bottom == o.border.bottom && borderPixels == o.borderPixels &&
           color == o.color;
}

size_t ComposedKeyHash::operator()(const ComposedKey& k) const {
    size_t h = std::hash<const void*>{}(k.picture);
    HashCombine(h, static_cast<size_t>(k.generation));
    HashCombine(h, (static_cast<size_t>(k.width) << 20) ^ static_cast<size_t>(k.height) ^ (k.sliced ? 1u << 31 : 0));
    HashCombine(h, std::hash<float>{}(k.border.left + 3 * k.border.right + 7 * k.border.top + 13 * k.border.bottom));
    HashCombine(h, std::hash<float>{}(k.borderPixels));
    HashCombine(h, (static_cast<size_t>(k.color.r) << 24) | (static_cast<size_t>(k.color.g) << 16) |
                       (static_cast<size_t>(k.color.b) << 8) | k.color.a);
    return h;
}

ComposedPictureCache::ComposedPictureCache(SDL_Renderer* renderer, size_t maxEntries, size_t maxBytes)
    : renderer_(renderer), maxEntries_(maxEntries < 1 ? 1 : maxEntries), maxBytes_(maxBytes) {
    software_ = IsSoftwareRenderer(renderer);
}

ComposedPictureCache::~ComposedPictureCache() { Clear(); }

void ComposedPictureCache::Clear() {
    for (auto& e : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

void ComposedPictureCache::Erase(std::list<Entry>::iterator it) {
    if (it->texture) SDL_DestroyTexture(it->texture);
    bytes_ -= it->bytes;
    index_.erase(it->key);
    entries_.erase(it);
}

SDL_Texture* ComposedPictureCache::Get(const Picture& picture, const ComposedKey& key) {
    if (!IsValid(picture) || key.width <= 0 || key.height <= 0) return nullptr;
    if (auto it = index_.find(key); it != index_.end()) {
        // The same address and generation could belong to a new picture only if the old one died.
        if (it->second->picture.lock() == picture) {
            if (it->second != entries_.begin()) entries_.splice(entries_.begin(), entries_, it->second);
            it->second->frame = frame_;
            return it->second->texture;
        }
        Erase(it->second);
    }
    const size_t bytes = static_cast<size_t>(key.width) * key.height * 4;
    MakeRoom(bytes);
    Entry e{key, picture, Compose(*picture, key), bytes, frame_};
    bytes_ += e.bytes;
    entries_.push_front(std::move(e));
    index_[key] = entries_.begin();
    return entries_.front().texture;
}

void ComposedPictureCache::MakeRoom(size_t bytes) {
    // Least recently drawn first; the list's front holds what this frame drew, so once the last
    // entry is one of those, every entry is.
    const size_t more = bytes > 0 ? 1 : 0;
    while (!entries_.empty() && entries_.back().frame != frame_ &&
           (entries_.size() + more > maxEntries_ || bytes_ + bytes > maxBytes_))
        Erase(std::prev(entries_.end()));
}

void ComposedPictureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        auto held = it->picture.lock();
        if (!held || !IsValid(held) || held->generation != it->key.generation) Erase(it);
        it = next;
    }
    // What the frame did not draw goes now, over the bounds, not when the next screen is already
    // being made: the memory is free again before that screen's pictures are.
    MakeRoom(0);
    ++frame_;
}

SDL_Texture* ComposedPictureCache::Compose(const PictureData& picture, const ComposedKey& key) {
    // The software renderer lends a streaming texture's own pixels, so the picture is composed
    // straight into them; other renderers keep a second copy for streaming textures, so there it
    // is composed in a scratch buffer and uploaded. Fresh surfaces would cost a zeroing pass and
    // a page fault every 4 KiB each.
    SDL_Texture* texture = nullptr;
    void* pixels = nullptr;
    int pitch = key.width * 4;
    if (software_) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, key.width, key.height);
        if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
            pixels = nullptr;
        }
    } else {
        result_.resize(static_cast<size_t>(key.width) * key.height);
        pixels = result_.data();
    }
    if (pixels) {
        std::vector<SliceCell> cells;
        if (key.sliced) {
            // Cells need not cover the whole result (borders wider than it): the rest is clear.
            for (int y = 0; y < key.height; ++y)
                std::memset(static_cast<Uint8*>(pixels) + static_cast<size_t>(y) * pitch, 0, static_cast<size_t>(key.width) * 4);
            cells = SliceCells(picture.width, picture.height, key.border, key.borderPixels,
                               {0, 0, static_cast<float>(key.width), static_cast<float>(key.height)});
        } else {
            cells.push_back({0, 0, picture.width, picture.height, 0, 0, key.width, key.height});
        }
        for (const SliceCell& c : cells) {
            // The stretcher keeps to the cell within the result.
            const StretchTarget into{static_cast<Uint8*>(pixels), pitch, c.dx, c.dy, {0, 0, key.width, key.height}};
            StretchPicture(picture, {c.sx, c.sy, c.sw, c.sh}, c.dw, c.dh, into, key.color);
        }
    }
    if (software_) {
        if (texture) SDL_UnlockTexture(texture);
    } else if (pixels) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.width, key.height);
        if (texture && SDL_UpdateTexture(texture, nullptr, pixels, pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    if (!texture) Log::Warning(std::string("composed picture cannot be made: ") + SDL_GetError());
    // A picture drawn once at screen size (the background) should not keep that size in memory.
    if (result_.size() > kKeptScratchPixels) std::vector<uint32_t>().swap(result_);
    return texture;
}

}  // namespace engine
