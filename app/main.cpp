// trivium: the desktop program, or with --headless the same scenes on a virtual clock for scripts.
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop_run.h"
#include "app/headless_run.h"
#include "app/options.h"
#include "engine/platform/sdl/sdl_session.h"

// Exit status 2 means a bad command line and 1 a missing assets folder; otherwise it is the chosen
// run's own result.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParsedOptions parsed = app::ParseOptions(args);
    if (!parsed.options) {
        std::cerr << "trivium: " << parsed.error << "\n" << app::UsageText();
        return 2;
    }
    const app::Options& options = *parsed.options;
    // Answered before the assets are looked for, so the help text works even when no assets folder
    // can be found.
    if (options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    std::string error;
    // An empty result means failure, with the reason in `error`.
    std::string assets = app::ResolveAssetRoot(options.assets, engine::SdlSession::ProgramFolder(), &error);
    if (assets.empty()) {
        std::cerr << "trivium: " << error << "\n";
        return 1;
    }
    if (options.headless) return app::RunHeadless(options, assets, std::cout, std::cerr);
    return app::RunDesktop(options, assets);
}
