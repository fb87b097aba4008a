// The desktop run of the program: the window, the scenes, and the loop until the player quits.
#pragma once
#include <string>

#include "app/options.h"
#include "engine/hosts/sdl/sdl_desktop_host.h"

namespace app {

// The desktop host's settings for `options`: the window, the data folder, the game's colours.
engine::DesktopOptions DesktopOptionsFor(const Options& options, const std::string& assetRoot);

// Opens the window on `assetRoot` and plays; returns the exit status (1 when no window opens).
int RunDesktop(const Options& options, const std::string& assetRoot);

}  // namespace app
