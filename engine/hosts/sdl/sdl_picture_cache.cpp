/*
 * Turns picture pixels into SDL textures on first request and hands the same texture back until
 * the picture's identity or generation changes; entries hold pictures weakly, so Sweep can tell
 * which textures have outlived theirs.
 */
#include "engine/hosts/sdl/sdl_picture_cache.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

// Must run while the renderer still exists: SDL frees a renderer's textures along with it, leaving
// the pointers here dangling.
PictureTextureCache::~PictureTextureCache() { Clear(); }

void PictureTextureCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

SDL_Texture* PictureTextureCache::Get(const Picture& picture) {
    if (!IsValid(picture)) return nullptr;
    Entry& e = entries_[picture.get()];
    // A freed picture's address can come back for a new one: the weak pointer tells them apart.
    if (e.texture && e.generation == picture->generation && e.picture.lock() == picture) return e.texture;
    if (e.texture) SDL_DestroyTexture(e.texture);
    e = Entry{picture, picture->generation, nullptr};
    // ARGB8888 is what every renderer (and the software one's fast blitters) takes natively.
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture->width, picture->height);
    // The entry stays with a null texture, so the next Get skips the early return and tries again.
    if (!e.texture) {
        Log::Warning(std::string("picture texture cannot be made: ") + SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> argb(picture->rgba.size());
    // Rows are tightly packed at four bytes a pixel: a width of 100 gives a pitch of 400.
    SDL_ConvertPixels(picture->width, picture->height, SDL_PIXELFORMAT_RGBA32, picture->rgba.data(), picture->width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), picture->width * 4);
    SDL_UpdateTexture(e.texture, nullptr, argb.data(), picture->width * 4);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e.texture;
}

void PictureTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto held = it->second.picture.lock();
        // A changed generation drops the texture even while the picture lives; the next Get
        // rebuilds it.
        if (!held || !IsValid(held) || held->generation != it->second.generation) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
