// trivium_content_check [ASSET_ROOT]: checks the content the game ships and exits non-zero on any
// problem. Without an argument it checks the source tree's assets/ folder.
#include <cstdio>
#include <string>

#include "tools/content_check/content_check.h"

#ifndef TRIVIUM_ALLOW_LIST
// Fallbacks for a build that defines neither path. Both are relative, so they resolve only when
// the tool runs from the folder that holds tools/ and assets/.
#define TRIVIUM_ALLOW_LIST "tools/content_check/giveaway-allow.json"
#endif
#ifndef TRIVIUM_SOURCE_ASSETS
#define TRIVIUM_SOURCE_ASSETS "assets"
#endif

// Returns 2 for a wrong call or a request for help, 1 when the report is not ok and 0 otherwise,
// so a script can tell a bad call from bad content.
int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: %s [ASSET_ROOT]\n  checks ASSET_ROOT/content (default %s)\n", argv[0],
                     TRIVIUM_SOURCE_ASSETS);
        return 2;
    }
    trivium::content_check::Options options;
    options.assetRoot = argc == 2 ? argv[1] : TRIVIUM_SOURCE_ASSETS;
    options.editorial = true;
    options.allowList = TRIVIUM_ALLOW_LIST;
    trivium::content_check::Report report = trivium::content_check::CheckContent(options);
    // Problems go to stderr, one per line; stdout gets the summary only on success.
    for (const std::string& problem : report.problems) std::fprintf(stderr, "%s\n", problem.c_str());
    if (!report.ok()) {
        std::fprintf(stderr, "content check: %zu problem%s in %s\n", report.problems.size(),
                     report.problems.size() == 1 ? "" : "s", options.assetRoot.c_str());
        return 1;
    }
    std::printf("content ok: %s\n", report.summary.c_str());
    return 0;
}
