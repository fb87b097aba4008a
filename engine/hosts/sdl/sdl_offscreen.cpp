/*
 * Draws a world into a surface in memory with SDL's software renderer, then reads it back as
 * single pixels, raw bytes or a PNG. The constructor builds surface, renderer and drawer in that
 * order, each needing the one before, and stops at the first failure with error_ set. The other
 * methods test for the part they need, so they do nothing or return an empty result after such a
 * failure.
 */
#include "engine/hosts/sdl/sdl_offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/hosts/sdl/sdl_renderer.h"

namespace engine {

OffscreenTarget::OffscreenTarget(FontSet& fonts, int width, int height)
    : width_(width), height_(height), box_(Letterbox::Fit(width, height)) {
    // SDL reads this hint when a texture is created, so it is set before the drawer exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) {
        error_ = std::string("offscreen surface: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("software renderer: ") + SDL_GetError();
        return;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_, fonts);
    drawer_->DrawStraightInto(surface_);
}

OffscreenTarget::~OffscreenTarget() {
    drawer_.reset();  // its textures belong to the renderer
    // The renderer draws into surface_, so it is destroyed first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Render(World& world) {
    if (!drawer_) return;
    drawer_->RenderFrame(world, box_);
    SDL_RenderPresent(renderer_);
}

bool OffscreenTarget::SavePng(const std::string& path) {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        error_ = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

Rgba8 OffscreenTarget::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b;
    SDL_GetRGB(p, surface_->format, &r, &g, &b);
    return {r, g, b, 255};
}

Rgba8 OffscreenTarget::CanvasPixel(Vec2 canvasPoint) const {
    // Canvas y grows upward and surface rows grow downward, hence the flip. With no offsets, scale
    // 0.5 and a canvas 1280 high, point (100, 1200) gives pixel (50, 40).
    float sx = box_.offsetX + canvasPoint.x * box_.scale;
    float sy = box_.offsetY + (box_.canvas.y - canvasPoint.y) * box_.scale;
    return PixelAt(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy)));
}

std::string OffscreenTarget::Pixels() const {
    if (!surface_) return {};
    std::string out;
    out.reserve(static_cast<size_t>(width_) * height_ * 4);
    // Rows are copied one at a time because pitch may exceed width times 4; the padding is left
    // out.
    for (int y = 0; y < height_; ++y)
        out.append(static_cast<const char*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch,
                   static_cast<size_t>(width_) * 4);
    return out;
}

}  // namespace engine
