// The program's command line: desktop or headless run, the script to play, where assets and the
// player's data live, which scene to start on, where screenshots go, and the window size.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;    // --headless: virtual clock, no window, no sound
    std::string script;       // --script FILE ("-" reads standard input)
    std::string assets;       // --assets DIR
    std::string dataDir;      // --data-dir DIR
    std::string scene;        // --scene NAME (empty: the first scene)
    std::string shotDir;      // --shot-dir DIR: where relative screenshot paths go
    bool logEvents = false;   // --log-events: the desktop run prints what happens, and the tree at exit
    int width = 450, height = 800;  // --window WxH
    bool help = false;        // --help
};

struct ParsedOptions {
    std::optional<Options> options;  // none on an error
    std::string error;
};

// Parses the arguments after the program name; "--name value" and "--name=value" both work.
ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

// The asset folder to use: `given` when set (it must exist), else the first asset folder next to
// the program, else the source tree's. Empty with `error` filled when none is found.
std::string ResolveAssetRoot(const std::string& given, const std::string& programFolder, std::string* error);

}  // namespace app
