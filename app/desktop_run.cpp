/*
 * Turns the parsed command line into the window host's settings, opens the window, and gives the
 * host over to its own loop. The window comes first because trouble with the data folder is
 * reported through the host's platform, and the scenes are registered only after that check.
 */
#include "app/desktop_run.h"

#include <cstdio>
#include <memory>

#include "app/scenes.h"
#include "engine/ui/shown_tree.h"
#include "engine/hosts/sdl/sdl_platform.h"
#include "game/scenes/theme.h"

namespace app {

engine::DesktopOptions DesktopOptionsFor(const Options& options, const std::string& assetRoot) {
    engine::DesktopOptions desktop;
    desktop.assetRoot = assetRoot;
    desktop.dataFolder = engine::SdlPlatform::ChooseDataFolder(options.dataDir);
    desktop.width = options.width;
    desktop.height = options.height;
    desktop.logEvents = options.logEvents;
    // The page around the web app is this colour too, so the bars read as the page.
    desktop.barColor = trivium::theme::kBackdrop;
    return desktop;
}

int RunDesktop(const Options& options, const std::string& assetRoot) {
    engine::DesktopOptions desktop = DesktopOptionsFor(options, assetRoot);
    auto owned = std::make_unique<engine::DesktopHost>(desktop);
    engine::DesktopHost& host = *owned;
    std::string error;
    if (!host.Open(&error)) {
        std::fprintf(stderr, "trivium: %s\n", error.c_str());
        return 1;
    }
    // The empty test comes first, so EnsureFolder is not called when no folder could be chosen.
    if (desktop.dataFolder.empty() || !engine::SdlPlatform::EnsureFolder(desktop.dataFolder))
        host.platform().Fatal(engine::SdlPlatform::DataFolderFailure(desktop.dataFolder));
    RegisterScenes(host.world());
    if (options.logEvents)
        host.beforeExit = [](engine::World& world) {
            std::fputs(engine::DumpShownTree(world).c_str(), stdout);
            std::fflush(stdout);
        };
    // Ownership moves into RunOwned, so `host` must not be used after this call.
    return engine::DesktopHost::RunOwned(std::move(owned), options.scene.empty() ? FirstSceneName() : options.scene);
}

}  // namespace app
