// Pictures composed once at the size and colour drawn (stretched or 9-sliced, tinted, faded), so a
// picture at rest is one unmodulated copy a frame; an LRU cache. Pictures under an animated scale
// are drawn directly instead. Over its bounds it drops what the current frame has not drawn, never
// what it has: a screen that needs more than the bound is not composed again every frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/picture.h"
#include "engine/ui/image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct ComposedKey {
    const PictureData* picture = nullptr;
    uint64_t generation = 0;
    int width = 0, height = 0;  // the destination in whole pixels
    bool sliced = false;
    SliceBorder border;
    float borderPixels = 1;     // screen pixels per border pixel
    Rgba8 color{255, 255, 255, 255};
    bool operator==(const ComposedKey& o) const;
};

struct ComposedKeyHash {
    size_t operator()(const ComposedKey& k) const;
};

class ComposedPictureCache {
public:
    // The byte bound is about half a screen at 720 x 1280 (screen-sized opaque pictures are drawn
    // without a copy): pictures of screens left behind give way before a new screen's are made,
    // which keeps the peak near one screen's worth.
    explicit ComposedPictureCache(SDL_Renderer* renderer, size_t maxEntries = 256, size_t maxBytes = 2u << 20);
    ~ComposedPictureCache();
    ComposedPictureCache(const ComposedPictureCache&) = delete;
    ComposedPictureCache& operator=(const ComposedPictureCache&) = delete;

    // The composed texture (key.width x key.height), kept at least to the end of the frame (the
    // next Sweep); nullptr when the picture is invalid or SDL cannot make it.
    SDL_Texture* Get(const Picture& picture, const ComposedKey& key);
    // Drops entries whose picture is gone or changed and, over the bounds, those the frame did not
    // draw; then ends the frame. Call once a frame.
    void Sweep();
    size_t size() const { return entries_.size(); }
    void Clear();

private:
    struct Entry {
        ComposedKey key;
        std::weak_ptr<PictureData> picture;
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        uint64_t frame = 0;  // the last frame that drew it
    };
    SDL_Texture* Compose(const PictureData& picture, const ComposedKey& key);
    void Erase(std::list<Entry>::iterator it);
    // Drops entries the current frame has not drawn until `bytes` more (a new entry if not 0) fit
    // the bounds.
    void MakeRoom(size_t bytes);

    SDL_Renderer* renderer_;
    bool software_ = false;         // SDL's software renderer: textures lend their pixels
    std::vector<uint32_t> result_;  // ARGB8888 scratch for Compose on other renderers
    static constexpr size_t kKeptScratchPixels = 256 * 256;
    size_t maxEntries_, maxBytes_, bytes_ = 0;
    uint64_t frame_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<ComposedKey, std::list<Entry>::iterator, ComposedKeyHash> index_;
};

}  // namespace engine
