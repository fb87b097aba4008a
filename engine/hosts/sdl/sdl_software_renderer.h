// Whether an SDL renderer is SDL's software one: there textures lend their own pixels, and
// pictures at rest are composed once rather than stretched and tinted on every draw.
#pragma once
#include <SDL.h>

namespace engine {

inline bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace engine
