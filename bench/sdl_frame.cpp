// One frame of the demo scene at 720 x 1280 into the offscreen software surface, beside bare SDL
// loops that draw the same rectangles, text textures and pictures (made beforehand) without the
// engine: one as a hand-written loop would, one from the engine's own composed textures (the
// floor), and the engine's frame without rasterising (what the engine itself costs).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/demo_scene.h"
#include "engine/core/log.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/hosts/headless/test_driver.h"
#include "engine/hosts/sdl/sdl_fonts.h"
#include "engine/hosts/sdl/sdl_offscreen.h"
#include "engine/hosts/sdl/sdl_renderer.h"
#include "engine/hosts/sdl/sdl_session.h"
#include "engine/hosts/sdl/sdl_text_measurer.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// Holds what one demo frame needs, in dependency order. Members are built as declared and
// destroyed in reverse: measurer takes fonts, driver takes host, and target is made last, in the
// constructor body, so it goes first. Reordering the fields could pass a constructor a member that
// is not built yet.
struct DemoWorld {
    DemoWorld() : fonts(std::string(TRIVIUM_ASSETS) + "/fonts"), measurer(fonts), host({TRIVIUM_ASSETS, std::filesystem::temp_directory_path().string()}), driver(host) {
        // The world is given the address of a member, which is why measurer is declared before
        // host and so outlives it. It is set before the scene starts, so the demo's text has this
        // measurer from the beginning.
        host.world().SetTextMeasurer(&measurer);
        app::RegisterDemoScene(host.world());
        driver.Start(app::kDemoSceneName);
        target = std::make_unique<OffscreenTarget>(fonts);
    }
    FontSet fonts;
    SdlTextMeasurer measurer;
    HeadlessHost host;
    TestDriver driver;
    std::unique_ptr<OffscreenTarget> target;
};

std::unique_ptr<SdlSession> OpenSession() {
    Log::SetEcho(false);
    std::string error;
    return SdlSession::Open(SdlSession::Kind::Headless, &error);
}

// The engine's frame: the world's frame, the draw list, and its rasterising.
void BM_EngineDemoFrame(benchmark::State& state) {
    // Declared ahead of demo so that it is destroyed after it: the target and fonts are released
    // while the session is still open.
    auto session = OpenSession();
    DemoWorld demo;
    demo.host.onRender = [&](World& w) { demo.target->Render(w); };
    for (auto _ : state) demo.host.Step();
    // The hook reaches into demo.target, which is destroyed before demo.host. Clearing it leaves
    // the host no callback to a target that is gone.
    demo.host.onRender = nullptr;
}
BENCHMARK(BM_EngineDemoFrame)->Unit(benchmark::kMillisecond);

// The same pixels from plain SDL calls prepared once.
struct BareOp {
    enum Kind { Fill, Copy, Clip, Unclip } kind;
    // Borrowed from the renderer's caches and not owned, so it is valid only while they keep it.
    // BareLoop skips a copy whose texture is null.
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    bool wholeSource = true;
    SDL_FRect dst{};
    SDL_Rect clip{};
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

// Expects 0 to 1 and rounds to nearest, so 0.5 gives 128. Nothing is clamped: 1.2 would become 306
// and wrap to 50.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(v * 255)); }
// Rounds the edges and derives the size from them, so rectangles that touch still touch in whole
// pixels. With x 10.4 and w 10.3 the edges 10.4 and 20.7 become 10 and 21, a width of 11; rounding
// the width alone would give 10 and leave a gap before a neighbour starting at 20.7.
SDL_FRect Pixels(const Rect& r) {
    float l = std::round(r.x), t = std::round(r.y);
    return {l, t, std::round(r.x + r.w) - l, std::round(r.y + r.h) - t};
}

// With `composed`, pictures come as the engine's textures composed at size and colour (the floor
// of what any loop can do); without, as a hand-written loop would draw them: the picture's
// texture, modulated and 9-sliced every frame.
std::vector<BareOp> BareOpsFor(const std::vector<DrawCommand>& commands, SdlRenderer& renderer, const Letterbox& box,
                               bool composed) {
    std::vector<BareOp> ops;
    // The canvas is the bottom entry, so back() is valid from the start and stays so as long as
    // pops match pushes.
    std::vector<Rect> clips{box.CanvasOnScreen()};
    for (const DrawCommand& c : commands) {
        BareOp op;
        op.r = Byte(c.color.r), op.g = Byte(c.color.g), op.b = Byte(c.color.b), op.a = Byte(c.color.a);
        Rect dst = box.ToScreen(c.rect);
        switch (c.kind) {
            case DrawCommand::Kind::PushClip:
            case DrawCommand::Kind::PopClip: {
                if (c.kind == DrawCommand::Kind::PushClip) clips.push_back(clips.back().Intersect(dst));
                else clips.pop_back();
                // After a pop the enclosing clip has to be set again, not just dropped. Push A,
                // push B, pop, pop yields Clip A, Clip A∩B, Clip A, Unclip, the last because only
                // the canvas entry is left.
                op.kind = clips.size() > 1 ? BareOp::Clip : BareOp::Unclip;
                SDL_FRect f = Pixels(clips.back());
                op.clip = {static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
                ops.push_back(op);
                break;
            }
            case DrawCommand::Kind::Fill:
                op.kind = BareOp::Fill;
                op.dst = Pixels(dst);
                ops.push_back(op);
                break;
            case DrawCommand::Kind::Text: {
                const TextTexture& tt = renderer.texts().Get(SdlRenderer::KeyFor(c));
                op.kind = BareOp::Copy;
                op.texture = tt.texture;
                op.r = op.g = op.b = 255;  // the texture holds the text in its colour already
                // Takes the texture's own size, not the command's rectangle, so the text is copied
                // pixel for pixel without scaling. Its alpha still comes from the command.
                op.dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(tt.width), static_cast<float>(tt.height)};
                ops.push_back(op);
                break;
            }
            case DrawCommand::Kind::Picture: {
                op.kind = BareOp::Copy;
                if (composed) {
                    Rect fit = dst;
                    if (c.preserveAspect && c.imageType == Image::Type::Simple) {
                        // The smaller ratio fits the whole picture inside, and the spare room is
                        // split evenly. A 50 x 50 picture in 200 x 100 gets s = 2, becomes 100 x
                        // 100 and moves 50 to the right.
                        float s = std::fmin(dst.w / c.picture->width, dst.h / c.picture->height);
                        fit = {dst.x + (dst.w - c.picture->width * s) / 2, dst.y + (dst.h - c.picture->height * s) / 2,
                               c.picture->width * s, c.picture->height * s};
                    }
                    SDL_FRect px = Pixels(fit);
                    ComposedKey key;
                    key.picture = c.picture.get();
                    key.generation = c.picture->generation;
                    key.width = static_cast<int>(px.w), key.height = static_cast<int>(px.h);
                    key.sliced = c.imageType == Image::Type::Sliced;
                    // The border goes into the key only for sliced pictures; otherwise those
                    // fields keep their defaults, so a border that plays no part cannot set two
                    // keys apart.
                    if (key.sliced) key.border = c.border, key.borderPixels = c.borderScale * box.scale;
                    key.color = ToBytes(c.color);
                    op.texture = renderer.composed().Get(c.picture, key);
                    // The colour is already part of the key, so modulating by it again would apply
                    // it twice.
                    op.r = op.g = op.b = op.a = 255;
                    op.dst = px;
                    ops.push_back(op);
                    break;
                }
                op.texture = renderer.pictures().Get(c.picture);
                if (c.imageType != Image::Type::Sliced) {
                    op.dst = Pixels(dst);
                    ops.push_back(op);
                    break;
                }
                // Nine cells, as a hand-written 9-slice would draw them.
                float pw = static_cast<float>(c.picture->width), ph = static_cast<float>(c.picture->height);
                float k = c.borderScale * box.scale;
                const SliceBorder& bd = c.border;
                float sx[4] = {0, bd.left, pw - bd.right, pw}, sy[4] = {0, bd.top, ph - bd.bottom, ph};
                // Borders are capped at half the target so that opposite ones cannot cross. With
                // scaled borders of 20 each and a width of 30, both become 15 and the middle
                // column has no width.
                float dl = std::fmin(bd.left * k, dst.w / 2), dr = std::fmin(bd.right * k, dst.w / 2);
                float dt = std::fmin(bd.top * k, dst.h / 2), db = std::fmin(bd.bottom * k, dst.h / 2);
                float dx[4] = {dst.x, dst.x + dl, dst.x + dst.w - dr, dst.x + dst.w};
                float dy[4] = {dst.y, dst.y + dt, dst.y + dst.h - db, dst.y + dst.h};
                for (int row = 0; row < 3; ++row)
                    for (int col = 0; col < 3; ++col) {
                        BareOp cell = op;
                        cell.wholeSource = false;
                        cell.src = {static_cast<int>(sx[col]), static_cast<int>(sy[row]), static_cast<int>(sx[col + 1] - sx[col]),
                                    static_cast<int>(sy[row + 1] - sy[row])};
                        // Neighbouring cells compute their common edge from the same dx or dy
                        // entries, so after rounding they meet without a seam or an overlap.
                        cell.dst = Pixels({dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
                        ops.push_back(cell);
                    }
                break;
            }
        }
    }
    return ops;
}

// Lets the engine draw the scene once, turns that draw list into ops, and then times only their
// replay. Cache lookups and any composing happen in BareOpsFor, before the timed loop.
void BareLoop(benchmark::State& state, bool composed) {
    auto session = OpenSession();
    DemoWorld demo;
    demo.target->Render(demo.host.world());  // fills the caches the bare loop borrows textures from
    SdlRenderer& renderer = demo.target->renderer();
    SDL_Renderer* r = demo.target->sdlRenderer();
    std::vector<BareOp> ops = BareOpsFor(renderer.lastDrawList(), renderer, demo.target->letterbox(), composed);
    SDL_Rect canvas{0, 0, 720, 1280};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // The clip rectangle is renderer state that outlives a frame, so each pass sets it afresh
        // and does not depend on how the previous list ended.
        SDL_RenderSetClipRect(r, &canvas);
        for (const BareOp& op : ops) {
            switch (op.kind) {
                case BareOp::Fill:
                    // An opaque fill replaces what lies beneath it, so blending would cost time
                    // without changing the result.
                    SDL_SetRenderDrawBlendMode(r, op.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(r, op.r, op.g, op.b, op.a);
                    SDL_RenderFillRectF(r, &op.dst);
                    break;
                case BareOp::Copy:
                    if (!op.texture) break;
                    // Colour and alpha modulation are stored on the texture, and several ops may
                    // share one texture. Setting both before each copy keeps one op's tint from
                    // leaking into the next.
                    SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
                    SDL_SetTextureAlphaMod(op.texture, op.a);
                    SDL_RenderCopyF(r, op.texture, op.wholeSource ? nullptr : &op.src, &op.dst);
                    break;
                case BareOp::Clip: SDL_RenderSetClipRect(r, &op.clip); break;
                case BareOp::Unclip: SDL_RenderSetClipRect(r, &canvas); break;
            }
        }
        // SDL may queue draw calls until the frame is presented, so this belongs inside the timed
        // loop.
        SDL_RenderPresent(r);
    }
}

void BM_BareSdlDemoFrame(benchmark::State& state) { BareLoop(state, false); }
void BM_BareSdlPrecomposedDemoFrame(benchmark::State& state) { BareLoop(state, true); }
BENCHMARK(BM_BareSdlDemoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlPrecomposedDemoFrame)->Unit(benchmark::kMillisecond);

// The engine's part alone: the world's frame and the draw list, nothing rasterised.
void BM_EngineDemoFrameWithoutRaster(benchmark::State& state) {
    auto session = OpenSession();
    DemoWorld demo;
    std::vector<DrawCommand> commands;
    demo.host.onRender = [&](World& w) { BuildDrawList(w, commands); };
    for (auto _ : state) demo.host.Step();
    // The hook refers to commands, which is declared after demo and therefore destroyed first, so
    // it is removed before either goes.
    demo.host.onRender = nullptr;
}
BENCHMARK(BM_EngineDemoFrameWithoutRaster)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
