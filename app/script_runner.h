// Runs a play script against the headless host, one command a line: wait, tap, tap-text, drag,
// back, key, type, wheel, shot, render, expect-text, expect-visible, dump, dump-accessible, quit. Blank lines and
// '#' comments are skipped. The first failing line stops the run with its number and what was found instead.
// It draws nothing itself: screenshots go through the handler the caller gives.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_out.h"

namespace engine {
class TestDriver;
}

namespace app {

// The longest `wait` a script may ask for: an hour of the virtual clock (216,000 steps). Longer
// ones are mistakes, and would run for ages or, past the integer range, not at all.
inline constexpr double kMaxWaitSeconds = 3600;

struct ScriptResult {
    bool ok = true;
    int line = 0;         // the failing line (1-based), or 0
    std::string message;  // "<source>:<line>: <what failed>", empty when ok
    bool quit = false;    // the script said quit, or the game asked to quit
};

class ScriptRunner {
public:
    // Writes a screenshot of the current frame to `path` (an empty path: draws it, writes nothing);
    // returns an error message on failure.
    using ShotHandler = std::function<std::optional<std::string>(const std::string& path)>;

    // `out` receives what `dump` prints.
    ScriptRunner(engine::TestDriver& driver, TextOut out) : driver_(driver), out_(std::move(out)) {}

    // Without a handler `shot` fails with a message saying screenshots are not available.
    void SetShotHandler(ShotHandler handler) { shot_ = std::move(handler); }
    // Relative screenshot paths are taken from this folder (empty: the working folder).
    void SetShotFolder(std::string folder) { shotFolder_ = std::move(folder); }

    // Runs the whole script; `source` names it in messages (a file name).
    ScriptResult Run(std::string_view script, std::string_view source = "script");

private:
    // Runs one command line; an error message on failure.
    std::optional<std::string> Execute(std::string_view command, std::string_view rest, bool& quit);

    engine::TestDriver& driver_;
    TextOut out_;
    ShotHandler shot_;
    std::string shotFolder_;
};

// Splits "a b  c" at runs of spaces and tabs.
std::vector<std::string> SplitWords(std::string_view text);
// The argument as written, trimmed, with one pair of surrounding double quotes removed.
std::string Unquote(std::string_view text);

}  // namespace app
