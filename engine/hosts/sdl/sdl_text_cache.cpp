/*
 * Turns a text key into a texture of the whole laid-out block and reuses it until the bounds push
 * it out. A miss in Get parses and lays out the text, composites each segment's glyphs into one
 * block, and files the result at the front of a list that a hash index points into. Entries are
 * stamped with the current frame number, which Evict reads to spare what this frame has drawn.
 * Sweep has to follow each frame's drawing, because it advances that number.
 */
#include "engine/hosts/sdl/sdl_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/hosts/sdl/sdl_fonts.h"
#include "engine/hosts/sdl/sdl_software_renderer.h"
#include "engine/hosts/sdl/sdl_text_layout.h"
#include "engine/ui/rich_text.h"

namespace engine {
namespace {

void HashCombine(size_t& seed, size_t v) { seed ^= v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

// Source-over of a glyph surface onto the block, both ARGB8888 with straight alpha. Runs touch at
// their edges, so a plain copy would cut the overhang of one run's last glyph.
void Composite(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            Uint32 sp = s[x];
            Uint32 sa = sp >> 24;
            if (sa == 0) continue;
            Uint32 dp = d[tx];
            Uint32 da = dp >> 24;
            // An opaque source hides what is below and an empty destination adds nothing, so both
            // cases skip the division.
            if (sa == 255 || da == 0) {
                d[tx] = sp;
                continue;
            }
            // out = s + d (1 - sa), straight alpha: channels weighted by their alphas.
            Uint32 oa255 = sa * 255 + da * (255 - sa);  // alpha times 255
            // sa is above 0 here, so oa255 is never 0; adding half of it rounds to nearest. The
            // sum stays within 255 * 65025 plus that half, which fits 32 bits.
            auto channel = [&](int shift) {
                Uint32 sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                return (sc * sa * 255 + dc * da * (255 - sa) + oa255 / 2) / oa255;
            };
            Uint32 r = channel(16), g = channel(8), b = channel(0);
            // Two alphas of 128 give oa255 = 128 * 255 + 128 * 127 = 48896, and so an alpha of
            // 192.
            Uint32 a = (oa255 + 127) / 255;
            d[tx] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace

// Leaves the colour's alpha out. Different keys may share a hash, since the map still compares
// whole keys before it reports a match.
size_t TextTextureKeyHash::operator()(const TextTextureKey& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    HashCombine(h, static_cast<size_t>(k.fontSize) * 4 + static_cast<size_t>(k.style) * 2 + (k.richText ? 1 : 0));
    HashCombine(h, (static_cast<size_t>(k.color.r) << 16) | (static_cast<size_t>(k.color.g) << 8) | k.color.b);
    HashCombine(h, static_cast<size_t>(k.wrapWidth) * 3 + static_cast<size_t>(k.horizontal));
    HashCombine(h, std::hash<float>{}(k.lineSpacing));
    return h;
}

TextTextureCache::TextTextureCache(SDL_Renderer* renderer, FontSet& fonts, size_t maxEntries, size_t maxBytes)
    : renderer_(renderer), fonts_(fonts), maxEntries_(maxEntries < 1 ? 1 : maxEntries), maxBytes_(maxBytes) {
    software_ = IsSoftwareRenderer(renderer);
}

// Must run while the renderer is alive, since destroying an SDL renderer frees its textures too.
TextTextureCache::~TextTextureCache() { Clear(); }

void TextTextureCache::Clear() {
    for (auto& e : entries_)
        if (e.value.texture) SDL_DestroyTexture(e.value.texture);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

const TextTexture& TextTextureCache::Get(const TextTextureKey& key) {
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the list node without copying it, so the iterator in index_ and
        // references handed out earlier stay valid.
        if (it->second != entries_.begin()) entries_.splice(entries_.begin(), entries_, it->second);
        it->second->frame = frame_;
        return it->second->value;
    }
    // A failed render is cached too, as a null texture of 0 bytes, so the same text isn't tried
    // again on every draw.
    Entry entry{key, Render(key), 0, frame_};
    entry.bytes = static_cast<size_t>(entry.value.width) * entry.value.height * 4;
    bytes_ += entry.bytes;
    entries_.push_front(std::move(entry));
    index_[key] = entries_.begin();
    // The new entry carries this frame's number, so Evict can't remove it and front() is still
    // that entry.
    Evict();
    return entries_.front().value;
}

void TextTextureCache::Sweep() {
    // Evict goes first: after the increment, everything drawn in the frame just ended would count
    // as old and could be dropped.
    Evict();
    ++frame_;
}

void TextTextureCache::Evict() {
    // Least recently drawn first; once the last entry is one this frame drew, every entry is.
    while (!entries_.empty() && entries_.back().frame != frame_ &&
           (entries_.size() > maxEntries_ || bytes_ > maxBytes_)) {
        Entry& last = entries_.back();
        if (last.value.texture) SDL_DestroyTexture(last.value.texture);
        bytes_ -= last.bytes;
        // The key lives in the list node, so the index entry has to go before the node does.
        index_.erase(last.key);
        entries_.pop_back();
    }
}

TextTexture TextTextureCache::Render(const TextTextureKey& key) {
    TextTexture out;
    TTF_Font* font = fonts_.Get(key.fontSize, key.style);
    if (!font) return out;
    auto runs = ParseRichText(key.text, key.richText);
    TextLayout layout = LayoutText(font, runs, static_cast<float>(key.wrapWidth), key.lineSpacing);
    if (layout.width <= 0 || layout.height <= 0) return out;
    // The software renderer lends a streaming texture's own pixels: the runs are composited
    // straight into them, with no block surface to fill and copy.
    SDL_Texture* lent = nullptr;
    SDL_Surface* block = nullptr;
    if (software_) {
        lent = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, layout.width, layout.height);
        void* pixels = nullptr;
        int pitch = 0;
        // The surface made here borrows the locked pixels without owning them, so freeing it later
        // leaves the texture intact.
        if (lent && SDL_LockTexture(lent, nullptr, &pixels, &pitch) == 0)
            block = SDL_CreateRGBSurfaceWithFormatFrom(pixels, layout.width, layout.height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        if (!block && lent) {
            SDL_DestroyTexture(lent);
            lent = nullptr;
        }
    } else {
        block = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (!block) {
        Log::Warning(std::string("text texture cannot be made: ") + SDL_GetError());
        return out;
    }
    // Locked pixels start with undefined content and Composite reads the destination's alpha, so
    // the block is first made fully transparent.
    SDL_FillRect(block, nullptr, 0);
    SDL_LockSurface(block);
    for (auto& line : layout.lines) {
        // A 60-pixel line in a 100-pixel block starts at 20 when centred and at 40 when
        // right-aligned.
        int lineX = key.horizontal == 1 ? (layout.width - line.width) / 2 : key.horizontal == 2 ? layout.width - line.width : 0;
        for (auto& seg : line.segments) {
            Rgba8 c = seg.color ? ToBytes(*seg.color) : key.color;
            SDL_Color color{c.r, c.g, c.b, 255};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, seg.text.c_str(), color);
            if (!glyphs) continue;
            SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? glyphs
                                    : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                SDL_LockSurface(argb);
                Composite(argb, block, lineX + seg.x, line.y);
                SDL_UnlockSurface(argb);
                if (argb != glyphs) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(glyphs);
        }
    }
    SDL_UnlockSurface(block);
    if (lent) {
        SDL_UnlockTexture(lent);
        out.texture = lent;
    } else {
        out.texture = SDL_CreateTextureFromSurface(renderer_, block);
    }
    SDL_FreeSurface(block);
    if (!out.texture) {
        Log::Warning(std::string("text texture cannot be made: ") + SDL_GetError());
        return out;
    }
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    // The size is set last, so each failure above returns 0 x 0 and counts no bytes in the cache.
    out.width = layout.width;
    out.height = layout.height;
    return out;
}

}  // namespace engine
