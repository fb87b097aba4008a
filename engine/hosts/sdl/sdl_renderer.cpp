#include "engine/hosts/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/hosts/sdl/sdl_slices.h"
#include "engine/hosts/sdl/sdl_software_renderer.h"
#include "engine/hosts/sdl/sdl_text_measurer.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

SDL_FRect ToF(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// Edges on whole pixels: SDL's software renderer truncates position and size apart, which leaves
// one-pixel gaps between pieces that should touch (the cells of a 9-slice).
SDL_FRect Snapped(float x0, float y0, float x1, float y1) {
    float l = std::round(x0), t = std::round(y0), r = std::round(x1), b = std::round(y1);
    return {l, t, r - l, b - t};
}
SDL_FRect Snapped(const Rect& r) { return Snapped(r.x, r.y, r.x + r.w, r.y + r.h); }

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

int Horizontal(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return 1;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 2;
        default: return 0;
    }
}

int Vertical(TextAnchor a) {  // 0 top, 1 middle, 2 bottom
    switch (a) {
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 1;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 2;
        default: return 0;
    }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSet& fonts)
    : renderer_(renderer), pictures_(renderer), composed_(renderer), texts_(renderer, fonts) {
    composesAtRest_ = IsSoftwareRenderer(renderer);
}

void SdlRenderer::RenderFrame(World& world, const Letterbox& box) {
    BuildDrawList(world, commands_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(barColor.r), Byte(barColor.g), Byte(barColor.b), 255);
    SDL_RenderClear(renderer_);
    Draw(commands_, box);
    pictures_.Sweep();
    composed_.Sweep();
    texts_.Sweep();
}

TextTextureKey SdlRenderer::KeyFor(const DrawCommand& c) {
    const Text& t = *c.text;
    TextTextureKey key;
    key.text = t.text();
    key.richText = t.richText;
    key.fontSize = t.fontSize;
    key.style = t.fontStyle;
    Rgba8 col = ToBytes(c.color);
    key.color = {col.r, col.g, col.b, 255};
    float sx = std::fabs(c.scale.x) > 1e-6f ? std::fabs(c.scale.x) : 1.f;
    key.wrapWidth = t.wrap ? SdlTextMeasurer::WrapWidth(c.rect.w / sx) : 0;
    key.horizontal = Horizontal(t.alignment);
    key.lineSpacing = t.lineSpacing;
    return key;
}

void SdlRenderer::Draw(const std::vector<DrawCommand>& commands, const Letterbox& box) {
    clips_.assign(1, box.CanvasOnScreen());
    ApplyClip();
    for (const DrawCommand& c : commands) {
        switch (c.kind) {
            case DrawCommand::Kind::PushClip:
                clips_.push_back(clips_.back().Intersect(box.ToScreen(c.rect)));
                ApplyClip();
                continue;
            case DrawCommand::Kind::PopClip:
                if (clips_.size() > 1) clips_.pop_back();
                ApplyClip();
                continue;
            default: break;
        }
        if (clips_.back().w <= 0 || clips_.back().h <= 0) continue;  // clipped away entirely
        switch (c.kind) {
            case DrawCommand::Kind::Fill: DrawFill(c, box); break;
            case DrawCommand::Kind::Picture: DrawPicture(c, box); break;
            case DrawCommand::Kind::Text: DrawText(c, box); break;
            default: break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::ApplyClip() {
    const Rect& r = clips_.back();
    // Whole pixels that the clip covers at least half of, the same rule the rasteriser fills by.
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &rect);
    clip_ = {rect.x, rect.y, rect.w, rect.h};
}

void SdlRenderer::DrawFill(const DrawCommand& c, const Letterbox& box) {
    // Opaque fills skip blending: on the software renderer that is a plain memory fill.
    SDL_SetRenderDrawBlendMode(renderer_, c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
    SDL_FRect r = Snapped(box.ToScreen(c.rect));
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::DrawPicture(const DrawCommand& c, const Letterbox& box) {
    if (!IsValid(c.picture)) return;
    const float pw = static_cast<float>(c.picture->width), ph = static_cast<float>(c.picture->height);
    const bool sliced = c.imageType == Image::Type::Sliced && !c.border.IsZero();
    Rect dst = box.ToScreen(c.rect);
    if (!sliced && c.preserveAspect && dst.w > 0 && dst.h > 0) {
        float s = std::min(dst.w / pw, dst.h / ph);
        float w = pw * s, h = ph * s;
        dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    const float borderPixels = c.borderScale * box.scale;
    const bool animated = std::fabs(c.scale.x - 1) > 1e-4f || std::fabs(c.scale.y - 1) > 1e-4f;
    if (!animated && composesAtRest_) {
        // At rest: one copy of a texture composed at this size and colour.
        Rect snapped = SnapToPixels(dst);
        ComposedKey key;
        key.picture = c.picture.get();
        key.generation = c.picture->generation;
        key.width = static_cast<int>(snapped.w);
        key.height = static_cast<int>(snapped.h);
        key.sliced = sliced;
        if (sliced) key.border = c.border, key.borderPixels = borderPixels;
        key.color = ToBytes(c.color);
        if (!sliced && key.color == Rgba8{255, 255, 255, 255} && DrawStraight(c, snapped)) return;
        if (SDL_Texture* tex = composed_.Get(c.picture, key)) {
            SDL_Rect d{static_cast<int>(snapped.x), static_cast<int>(snapped.y), key.width, key.height};
            SDL_RenderCopy(renderer_, tex, nullptr, &d);
        }
        return;
    }
    // Moving under an animated scale, or on a graphics card: drawn from the picture's own texture,
    // modulated; at rest on whole pixels, as a composed copy would be.
    if (!animated) dst = SnapToPixels(dst);
    SDL_Texture* tex = pictures_.Get(c.picture);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(tex, Byte(c.color.a));
    if (sliced) {
        for (const SliceCell& cell : SliceCells(c.picture->width, c.picture->height, c.border, borderPixels, dst)) {
            SDL_Rect src{cell.sx, cell.sy, cell.sw, cell.sh}, d{cell.dx, cell.dy, cell.dw, cell.dh};
            SDL_RenderCopy(renderer_, tex, &src, &d);
        }
        return;
    }
    SDL_FRect d = Snapped(dst);
    SDL_RenderCopyF(renderer_, tex, nullptr, &d);
}

bool SdlRenderer::Opaque(const PictureData& picture) {
    for (const Opacity& o : opacity_)
        if (o.picture == &picture && o.generation == picture.generation) return o.opaque;
    if (opacity_.size() >= 8) opacity_.erase(opacity_.begin());
    opacity_.push_back({&picture, picture.generation, IsOpaque(picture)});
    return opacity_.back().opaque;
}

bool SdlRenderer::DrawStraight(const DrawCommand& c, const Rect& snapped) {
    // A screen-sized copy would cost as much to compose as to draw, and its memory for as long as
    // the screen shows; small pictures are cheaper blitted from their composed copy.
    if (!frame_ || snapped.w * snapped.h < static_cast<float>(frame_->w) * frame_->h / 4) return false;
    if (!Opaque(*c.picture)) return false;
    const int x = static_cast<int>(snapped.x), y = static_cast<int>(snapped.y);
    const int w = static_cast<int>(snapped.w), h = static_cast<int>(snapped.h);
    PixelRect visible;
    visible.x = std::max({clip_.x, x, 0});
    visible.y = std::max({clip_.y, y, 0});
    visible.w = std::min({clip_.x + clip_.w, x + w, frame_->w}) - visible.x;
    visible.h = std::min({clip_.y + clip_.h, y + h, frame_->h}) - visible.y;
    if (visible.w <= 0 || visible.h <= 0) return true;
    SDL_RenderFlush(renderer_);  // what is queued lies under this picture
    StretchPicture(*c.picture, {0, 0, c.picture->width, c.picture->height}, w, h,
                   {static_cast<Uint8*>(frame_->pixels), frame_->pitch, x, y, visible});
    return true;
}

void SdlRenderer::DrawText(const DrawCommand& c, const Letterbox& box) {
    if (!c.text) return;
    const TextTexture& tt = texts_.Get(KeyFor(c));
    if (!tt.texture) return;
    // The texture holds the text at its unscaled size; the accumulated scale and the letterbox
    // scale it, so a pop-in animation never re-renders glyphs.
    float sx = std::fabs(c.scale.x), sy = std::fabs(c.scale.y);
    float w = tt.width * sx, h = tt.height * sy;
    const Rect& r = c.rect;
    int horizontal = Horizontal(c.text->alignment), vertical = Vertical(c.text->alignment);
    float x = horizontal == 0 ? r.x : horizontal == 1 ? r.x + (r.w - w) * 0.5f : r.x + r.w - w;
    float top = r.y + r.h;  // canvas y is up
    float yTop = vertical == 0 ? top : vertical == 1 ? top - (r.h - h) * 0.5f : r.y + h;
    Rect screen = box.ToScreen({x, yTop - h, w, h});
    if (sx == 1 && sy == 1) {
        // Unscaled text lands on whole pixels, or linear filtering would blur every glyph.
        screen.x = std::round(screen.x);
        screen.y = std::round(screen.y);
        if (box.scale == 1) screen.w = static_cast<float>(tt.width), screen.h = static_cast<float>(tt.height);
    }
    SDL_SetTextureAlphaMod(tt.texture, Byte(c.color.a));
    SDL_FRect d = ToF(screen);
    SDL_RenderCopyF(renderer_, tt.texture, nullptr, &d);
}

}  // namespace engine
