// trivium: the desktop program, or with --headless the same scenes on a virtual clock for scripts.
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop_run.h"
#include "app/headless_run.h"
#include "app/options.h"
#include "engine/hosts/sdl/sdl_session.h"

// The exit status is 2 for a bad command line, 1 when no asset folder is found, and otherwise the
// run's own. The usage text goes to stderr after an error but to stdout for --help.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParsedOptions parsed = app::ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "trivium: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    const app::Options& options = *parsed.options;
    // Answered before the assets are looked up, so --help works without them.
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    std::string error;
    std::string assets = app::ResolveAssetRoot(options.assets, engine::SdlSession::ProgramFolder(), &error);
    if (assets.empty()) {
        std::fprintf(stderr, "trivium: %s\n", error.c_str());
        return 1;
    }
    if (options.headless) return app::RunHeadless(options, assets, app::ToStream(stdout), app::ToStream(stderr));
    return app::RunDesktop(options, assets);
}
