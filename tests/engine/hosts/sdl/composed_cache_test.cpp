#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/picture.h"
#include "engine/hosts/sdl/sdl_composed_cache.h"
#include "tests/engine/hosts/sdl/sdl_fixture.h"

using namespace engine;

namespace {

class ComposedCacheTest : public sdl_test::SdlSuite {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    static ComposedKey KeyFor(const Picture& p) {
        ComposedKey k;
        k.picture = p.get();
        k.generation = p->generation;
        k.width = k.height = kSide;
        return k;
    }
    static constexpr int kSide = 32;
    static constexpr size_t kPictureBytes = kSide * kSide * 4;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A screen that needs more than the bound keeps all of it (or it would be composed again every
// frame); pictures of a screen left behind give way once a new one needs room.
TEST_F(ComposedCacheTest, OverItsBoundItDropsOnlyWhatTheFrameHasNotDrawn) {
    ComposedPictureCache cache(renderer, 256, 2 * kPictureBytes);
    std::vector<Picture> pictures;
    for (uint32_t rgba : {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu}) pictures.push_back(MakeSolidPicture(4, 4, rgba));
    const Picture &a = pictures[0], &b = pictures[1], &c = pictures[2], &d = pictures[3];

    for (const Picture& p : {a, b, c}) ASSERT_NE(cache.Get(p, KeyFor(p)), nullptr);
    EXPECT_EQ(cache.size(), 3u) << "a picture this frame drew was dropped";
    cache.Sweep();

    SDL_Texture* kept = cache.Get(c, KeyFor(c));
    ASSERT_NE(cache.Get(d, KeyFor(d)), nullptr);
    EXPECT_EQ(cache.size(), 2u) << "pictures the frame has not drawn should give way over the bound";
    EXPECT_EQ(cache.Get(c, KeyFor(c)), kept) << "a picture drawn this frame was composed again";
    cache.Sweep();

    // Within the bound nothing is dropped, drawn or not.
    ComposedPictureCache roomy(renderer, 256, 8 * kPictureBytes);
    for (const Picture& p : {a, b}) roomy.Get(p, KeyFor(p));
    roomy.Sweep();
    roomy.Get(c, KeyFor(c));
    EXPECT_EQ(roomy.size(), 3u);
}

}  // namespace
