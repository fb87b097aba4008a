// The headless run of the program: the scenes on the virtual clock (1/60 s steps, as fast as the
// CPU allows), a script played against them, screenshots drawn offscreen only when asked for.
#pragma once
#include <string>

#include "app/options.h"
#include "app/text_out.h"

namespace app {

// Runs headless with `assetRoot`; returns the exit status (0 when the script passed). Script
// output goes to `out`, failures to `err`. Without --data-dir the player's data folder is a fresh
// temporary one, so a script never touches real progress.
int RunHeadless(const Options& options, const std::string& assetRoot, const TextOut& out, const TextOut& err);

}  // namespace app
