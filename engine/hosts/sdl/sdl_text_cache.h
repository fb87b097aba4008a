// Textures of laid-out texts, drawn once in their final colour and kept in a least-recently-used
// cache keyed by content, font size and style, colour, wrap width, alignment and line spacing.
// Drawing a cached text is one texture copy; no colour modulation. It does not position texts.
#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/core/color.h"
#include "engine/ui/text.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontSet;

struct TextTextureKey {
    std::string text;
    bool richText = true;
    int fontSize = 0;
    FontStyle style = FontStyle::Regular;
    Rgba8 color{0, 0, 0, 255};  // alpha is not part of it: alpha is applied when drawn
    int wrapWidth = 0;          // 0: no wrapping
    int horizontal = 0;         // 0 left, 1 centre, 2 right: how lines sit in the block
    float lineSpacing = 1;
    bool operator==(const TextTextureKey&) const = default;
};

struct TextTextureKeyHash {
    size_t operator()(const TextTextureKey& k) const;
};

struct TextTexture {
    SDL_Texture* texture = nullptr;  // null for a text that draws nothing (no font, only spaces)
    int width = 0, height = 0;       // pixels at the unscaled font size
};

class TextTextureCache {
public:
    // The byte bound is a screen or two of text; a screen that needs more keeps all it draws.
    TextTextureCache(SDL_Renderer* renderer, FontSet& fonts, size_t maxEntries = 512, size_t maxBytes = 1u << 20);
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The texture for `key`, made on a miss, kept at least to the end of the frame (the next
    // Sweep); past the bounds the least recently used entries go, never one the frame has drawn.
    const TextTexture& Get(const TextTextureKey& key);
    // Drops what the frame did not draw while over the bounds, then ends the frame. Call once a frame.
    void Sweep();
    bool Contains(const TextTextureKey& key) const { return index_.count(key) > 0; }
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    void Clear();

private:
    struct Entry {
        TextTextureKey key;
        TextTexture value;
        size_t bytes = 0;
        uint64_t frame = 0;  // the last frame that drew it
    };
    TextTexture Render(const TextTextureKey& key);
    void Evict();

    SDL_Renderer* renderer_;
    bool software_ = false;  // SDL's software renderer: textures lend their pixels
    FontSet& fonts_;
    size_t maxEntries_, maxBytes_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<TextTextureKey, std::list<Entry>::iterator, TextTextureKeyHash> index_;
};

}  // namespace engine
