// Rasterises the engine's draw list through an SDL_Renderer in command order: fills, pictures
// (9-slice, aspect, tint, alpha), cached texts at their accumulated scale, nested clips, letterboxed.
// It does not open windows or present frames; hosts do.
#pragma once
#include <vector>

#include "engine/core/color.h"
#include "engine/hosts/sdl/letterbox.h"
#include "engine/hosts/sdl/sdl_composed_cache.h"
#include "engine/hosts/sdl/sdl_picture_cache.h"
#include "engine/hosts/sdl/sdl_stretch.h"
#include "engine/hosts/sdl/sdl_text_cache.h"
#include "engine/ui/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class World;
class FontSet;

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, FontSet& fonts);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the whole output to the bar colour, then draws the world's draw list in the letterbox.
    void RenderFrame(World& world, const Letterbox& box);
    // Draws commands in order; leaves the clip reset afterwards.
    void Draw(const std::vector<DrawCommand>& commands, const Letterbox& box);

    // The text cache key a text command draws with (for tests and benchmarks).
    static TextTextureKey KeyFor(const DrawCommand& text);

    // Large opaque pictures at rest are then stretched straight into `frame`, the software
    // renderer's own surface, instead of being composed into a copy of the frame's size.
    void DrawStraightInto(SDL_Surface* frame) { frame_ = frame; }

    PictureTextureCache& pictures() { return pictures_; }
    ComposedPictureCache& composed() { return composed_; }
    TextTextureCache& texts() { return texts_; }
    const std::vector<DrawCommand>& lastDrawList() const { return commands_; }
    Color barColor = Color::Black();

private:
    void DrawFill(const DrawCommand& c, const Letterbox& box);
    void DrawPicture(const DrawCommand& c, const Letterbox& box);
    void DrawText(const DrawCommand& c, const Letterbox& box);
    void ApplyClip();
    bool DrawStraight(const DrawCommand& c, const Rect& snapped);
    bool Opaque(const PictureData& picture);

    SDL_Renderer* renderer_;
    PictureTextureCache pictures_;
    ComposedPictureCache composed_;
    TextTextureCache texts_;
    std::vector<DrawCommand> commands_;
    std::vector<Rect> clips_;  // screen pixels, each the intersection with the one below
    // A graphics card stretches and tints as it draws at no cost, so only SDL's software renderer
    // composes pictures at rest; elsewhere composing would only add CPU work and uploads.
    bool composesAtRest_ = true;
    SDL_Surface* frame_ = nullptr;
    PixelRect clip_;  // the clip last given to SDL, in whole pixels
    struct Opacity {
        const PictureData* picture;
        uint64_t generation;
        bool opaque;
    };
    std::vector<Opacity> opacity_;  // of the large pictures asked about, the latest last
};

}  // namespace engine
