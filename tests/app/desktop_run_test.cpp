// The desktop program's window: what lies beside the canvas when the window's shape differs from it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>

#include "app/desktop_run.h"
#include "app/scenes.h"
#include "engine/core/log.h"

namespace {

TEST(DesktopRun, TheBarsBesideTheCanvasAreThePagesBlueNotBlack) {
    // The dummy drivers let SDL run without a screen or sound device. They must be set before
    // Open, and the 1 overrides values from the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetEcho(false);
    app::Options options;
    options.dataDir = ::testing::TempDir() + "desktop_run_bars";
    struct Case {
        const char* name;
        int width, height;
        // Each point lies 10 pixels inside a bar at the middle of its length: the left bar of the
        // 800 by 450 window, the top bar of the 450 by 1000 one.
        int x, y;  // a window pixel in a bar
    } cases[] = {
        {"a landscape window has bars left and right", 800, 450, 10, 225},
        {"a tall window has bars above and below", 450, 1000, 225, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.width = c.width;
        options.height = c.height;
        engine::DesktopHost host(app::DesktopOptionsFor(options, TRIVIUM_ASSETS));
        std::string error;
        if (!host.Open(&error)) GTEST_SKIP() << "no window with the dummy driver: " << error;
        app::RegisterScenes(host.world());
        ASSERT_TRUE(host.Start(app::FirstSceneName()));
        // One step is run so that there is a frame to read back.
        ASSERT_NE(host.Step(false), engine::DesktopHost::StepResult::Finished);
        SDL_Renderer* renderer = SDL_GetRenderer(host.window());
        ASSERT_NE(renderer, nullptr);
        uint32_t pixel = 0;
        SDL_Rect at{c.x, c.y, 1, 1};
        ASSERT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_RGB888, &pixel, 4), 0) << SDL_GetError();
        // The expected value is theme kBackdrop, bytes 1C, 3F and 8C. The mask drops the top byte,
        // which carries no colour in this format.
        EXPECT_EQ(pixel & 0xFFFFFF, 0x1C3F8Cu) << std::hex << "found #" << (pixel & 0xFFFFFF);
    }
    engine::Log::SetEcho(true);
}

}  // namespace
