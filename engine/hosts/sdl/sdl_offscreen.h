// An offscreen frame for headless runs: an RGB888 software surface of the canvas's size with SDL's
// software renderer on it (bit-exact and repeatable), a PNG writer and pixel reads for tests.
// It renders only when asked; it does not step the world.
#pragma once
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/hosts/sdl/letterbox.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class World;
class FontSet;
class SdlRenderer;

class OffscreenTarget {
public:
    // A target of `width` x `height` pixels (the canvas fitted into it); `fonts` must outlive it.
    OffscreenTarget(FontSet& fonts, int width = 720, int height = 1280);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when SDL could not make the surface or renderer (see error()).
    bool IsValid() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // Draws the world's current state into the surface.
    void Render(World& world);
    // Writes the last rendered frame as a PNG; false (see error()) when it cannot be written.
    bool SavePng(const std::string& path);
    // The colour of a pixel of the last frame, in surface pixels from the top-left corner.
    Rgba8 PixelAt(int x, int y) const;
    // The pixel under a canvas point (canvas units, y up).
    Rgba8 CanvasPixel(Vec2 canvasPoint) const;
    // The raw RGB888 pixels of the last frame, rows top to bottom (for comparing frames).
    std::string Pixels() const;

    int width() const { return width_; }
    int height() const { return height_; }
    const Letterbox& letterbox() const { return box_; }
    SdlRenderer& renderer() { return *drawer_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    int width_, height_;
    Letterbox box_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    std::string error_;
};

}  // namespace engine
