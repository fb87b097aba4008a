// GPU (or software) textures of pictures: one per picture, keyed by the picture and its
// generation, remade when the pixels change and released once the picture is destroyed or no
// longer held by anyone (Sweep). It does not decode files (see sdl_picture.h).
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/picture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class PictureTextureCache {
public:
    explicit PictureTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureTextureCache();
    PictureTextureCache(const PictureTextureCache&) = delete;
    PictureTextureCache& operator=(const PictureTextureCache&) = delete;

    // The texture showing `picture`; nullptr for an invalid picture or when the renderer refuses.
    SDL_Texture* Get(const Picture& picture);
    // Releases the textures of pictures that were dropped or destroyed. Call once a frame.
    void Sweep();
    size_t size() const { return entries_.size(); }
    void Clear();

private:
    struct Entry {
        std::weak_ptr<PictureData> picture;
        uint64_t generation = 0;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const PictureData*, Entry> entries_;
};

}  // namespace engine
