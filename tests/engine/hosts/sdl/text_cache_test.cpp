/*
 * Checks the cache that keeps rendered texts as textures: which entries go when it passes its
 * bound on count or bytes, and which differences make a new key. Get returns the texture for a
 * key, making it if needed, and counts as a use; Sweep ends a frame. An entry used since the last
 * Sweep is never dropped, so the tests sweep wherever they want older entries to become free to
 * go.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/hosts/sdl/sdl_renderer.h"
#include "engine/hosts/sdl/sdl_text_cache.h"
#include "engine/ui/text.h"
#include "tests/engine/hosts/sdl/sdl_fixture.h"

using namespace engine;

namespace {

class TextCacheTest : public sdl_test::RenderTest {
protected:
    // Size and all other fields are the same for every key, so two keys differ only by text and
    // colour.
    static TextTextureKey Key(const std::string& text, Rgba8 color = {255, 255, 255, 255}) {
        TextTextureKey k;
        k.text = text;
        k.fontSize = 30;
        k.color = color;
        return k;
    }
};

TEST_F(TextCacheTest, DropsTheLeastRecentlyUsedPastItsEntryBound) {
    TextTextureCache cache(target->sdlRenderer(), *fonts, 3);
    for (const char* t : {"A", "B", "C"}) ASSERT_NE(cache.Get(Key(t)).texture, nullptr) << t;
    // Without this the first three would still count as drawn in this frame and none of them could
    // make room for D.
    cache.Sweep();
    cache.Get(Key("A"));  // A is now the most recent; B the oldest
    // From oldest to newest the entries are now B, C, A, and D makes four against a bound of
    // three, so B goes.
    cache.Get(Key("D"));
    EXPECT_FALSE(cache.Contains(Key("B"))) << "the least recently used entry should have gone";
    for (const char* t : {"A", "C", "D"}) EXPECT_TRUE(cache.Contains(Key(t))) << t;
}

TEST_F(TextCacheTest, DropsOldEntriesPastItsByteBoundButKeepsTheNewest) {
    TextTextureCache probe(target->sdlRenderer(), *fonts);
    const TextTexture& one = probe.Get(Key("Same size"));
    // The texture's size depends on the font, so a probe measures it, at 4 bytes a pixel, and the
    // bound is set from that.
    size_t bytes = static_cast<size_t>(one.width) * one.height * 4;
    // The entry bound of 100 is out of reach, which leaves the byte bound as the only reason to
    // drop anything.
    TextTextureCache cache(target->sdlRenderer(), *fonts, 100, bytes * 2);
    for (Rgba8 colour : {Rgba8{255, 255, 255, 255}, Rgba8{255, 0, 0, 255}, Rgba8{0, 255, 0, 255}}) {
        cache.Get(Key("Same size", colour));
        cache.Sweep();
    }
    EXPECT_FALSE(cache.Contains(Key("Same size"))) << "three textures kept under a two-texture byte bound";
    EXPECT_LE(cache.bytes(), bytes * 2);
    // With a bound of one byte every texture is too big, yet the one just asked for has to be
    // returned.
    TextTextureCache tiny(target->sdlRenderer(), *fonts, 100, 1);
    EXPECT_NE(tiny.Get(Key("Too big for the bound")).texture, nullptr) << "the text drawn now must stay";
}

// A screen whose texts need more than the bound keeps every one it draws (or each frame would
// render them again, and a texture still queued for drawing would go); a screen left behind gives way.
TEST_F(TextCacheTest, OverItsBoundItDropsOnlyWhatTheFrameHasNotDrawn) {
    TextTextureCache probe(target->sdlRenderer(), *fonts);
    const TextTexture& one = probe.Get(Key("Same size"));
    size_t bytes = static_cast<size_t>(one.width) * one.height * 4;
    TextTextureCache cache(target->sdlRenderer(), *fonts, 100, bytes * 2);
    const std::vector<Rgba8> screen = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    std::vector<SDL_Texture*> drawn;
    // The pointers are kept so the next frame can tell a reused texture from one rendered again.
    for (Rgba8 colour : screen) drawn.push_back(cache.Get(Key("Same size", colour)).texture);
    EXPECT_EQ(cache.size(), 3u) << "a text this frame drew was dropped";
    cache.Sweep();
    for (size_t i = 0; i < screen.size(); ++i)
        EXPECT_EQ(cache.Get(Key("Same size", screen[i])).texture, drawn[i]) << "a text drawn last frame was made again";
    // Ends the second frame. The next one draws only the white text, so of four textures the three
    // coloured ones are free to go, and two of them must leave to get down to the two-texture
    // bound.
    cache.Sweep();
    cache.Get(Key("Same size"));
    cache.Sweep();
    EXPECT_TRUE(cache.Contains(Key("Same size")));
    EXPECT_EQ(cache.size(), 2u) << "texts of a screen left behind should give way down to the bound";
}

TEST_F(TextCacheTest, KeysCarryColourButNotAlpha) {
    Text* text = nullptr;
    Start([&](Element* canvas) { text = canvas->CreateChild("Label")->Add<Text>("Key", 30); });
    DrawCommand opaque;
    opaque.kind = DrawCommand::Kind::Text;
    opaque.text = text;
    opaque.rect = {0, 0, 200, 50};
    opaque.color = Color::Bytes(10, 20, 30, 255);
    DrawCommand faded = opaque;
    faded.color = Color::Bytes(10, 20, 30, 100);
    DrawCommand other = opaque;
    other.color = Color::Bytes(10, 20, 31, 255);
    EXPECT_EQ(SdlRenderer::KeyFor(opaque), SdlRenderer::KeyFor(faded)) << "alpha is applied when drawn";
    EXPECT_NE(SdlRenderer::KeyFor(opaque), SdlRenderer::KeyFor(other)) << "colour is drawn into the texture";
    // A scaled command lays out at the unscaled width.
    DrawCommand scaled = opaque;
    scaled.rect = {0, 0, 400, 100};
    scaled.scale = {2, 2};
    EXPECT_EQ(SdlRenderer::KeyFor(scaled).wrapWidth, 200);
}

}  // namespace
