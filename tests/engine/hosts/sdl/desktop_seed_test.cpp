/*
 * Opens a desktop host on SDL's dummy drivers and brackets the current random seed between two
 * readings of SDL's tick count.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/hosts/sdl/sdl_desktop_host.h"

namespace {

// The desktop game clock skips the time the program sleeps; the shuffles must not.
TEST(DesktopHostSeeds, FollowTheSystemTickCountNotTheGameClock) {
    // Set before Open, since SDL picks its drivers when it initialises.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetEcho(false);
    engine::DesktopHost host({.assetRoot = TRIVIUM_ASSETS, .dataFolder = ::testing::TempDir() + "desktop_seed"});
    std::string error;
    if (!host.Open(&error)) GTEST_SKIP() << "no window with the dummy driver: " << error;
    // Taken after Open, so a seed fixed at an earlier tick would fall below it.
    const uint32_t before = SDL_GetTicks();
    const uint32_t seed = engine::Random::CurrentSeed();
    const uint32_t after = SDL_GetTicks();
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, after);
    EXPECT_EQ(host.world().time().TickCountMs(), 0u) << "the game clock has not moved yet";
    engine::Log::SetEcho(true);
}

}  // namespace
