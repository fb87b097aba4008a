/*
 * Turns the arguments into an Options value or one error message, and picks the asset folder.
 * Parsing works on a local Options that is copied into the result only after all checks have
 * passed, so a caller can tell success by `options` being set. The first bad argument ends the
 * parsing.
 */
#include "app/options.h"

#include <charconv>
#include <filesystem>

#include "engine/hosts/sdl/sdl_platform.h"

#ifndef TRIVIUM_SOURCE_ASSETS
// Only a fallback: a value given by the build wins. ResolveAssetRoot adds it as the last
// candidate.
#define TRIVIUM_SOURCE_ASSETS ""
#endif

namespace app {
namespace {

// Splits at the first 'x' and wants each half to be a whole number from 100 to 8192. "450x800"
// gives 450 and 800; "99x800" is too small, and "450x800x2" fails because the second half,
// "800x2", is not used up. `w` may already be changed when the height fails, so the outputs count
// only on true.
bool ParseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    auto parse = [](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && end == part.data() + part.size() && out >= 100 && out <= 8192;
    };
    return parse(std::string_view(s).substr(0, x), w) && parse(std::string_view(s).substr(x + 1), h);
}

}  // namespace

std::string UsageText() {
    return "usage: trivium [options]\n"
           "  --headless          run on the virtual clock (1/60 s steps), no window, no sound\n"
           "  --script FILE       headless: play FILE's commands (- reads standard input)\n"
           "  --shot-dir DIR      headless: where the script's relative screenshot paths go\n"
           "  --scene NAME        start on scene NAME instead of the first one\n"
           "  --assets DIR        the assets folder (default: next to the program, else the source tree's)\n"
           "  --data-dir DIR      the per-user data folder (default: $XDG_DATA_HOME/trivium, else\n"
           "                      ~/.local/share/trivium; a fresh temporary folder in headless runs)\n"
           "  --window WxH        the window's size in points (default 450x800)\n"
           "  --log-events        print input events and, at exit, the shown tree to standard output\n"
           "  --help              this text\n";
}

// Options are applied from left to right, so a repeated one overrides the earlier: "--scene A
// --scene B" starts on B.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        if (name.rfind("--", 0) == 0) {
            // Only the first '=' splits, so "--scene=a=b" has the value "a=b".
            if (size_t eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
                inlineValue = true;
            }
        }
        // A switch rejects an attached value, so "--headless=no" is an error and does not quietly
        // turn it on.
        auto flag = [&](bool& target) {
            if (inlineValue) {
                out.error = name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        // Uses the value after '=' or else the next argument, advancing `i` so the loop does not
        // read that argument as an option. The next argument is taken whatever it looks like:
        // "--script --headless" names a script "--headless". An empty value is refused in both
        // forms.
        auto take = [&](std::string& target) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    out.error = name + " needs a value";
                    return false;
                }
                value = args[++i];
            }
            if (value.empty()) {
                out.error = name + " needs a value";
                return false;
            }
            target = value;
            return true;
        };
        bool ok = true;
        if (name == "--headless") ok = flag(o.headless);
        else if (name == "--log-events") ok = flag(o.logEvents);
        else if (name == "--help" || name == "-h") ok = flag(o.help);
        else if (name == "--script") ok = take(o.script);
        else if (name == "--assets") ok = take(o.assets);
        else if (name == "--data-dir") ok = take(o.dataDir);
        else if (name == "--scene") ok = take(o.scene);
        else if (name == "--shot-dir") ok = take(o.shotDir);
        else if (name == "--window") {
            std::string size;
            ok = take(size);
            if (ok && !ParseSize(size, o.width, o.height)) {
                out.error = "--window expects WIDTHxHEIGHT between 100 and 8192, got \"" + size + "\"";
                ok = false;
            }
        } else {
            // Quotes the argument as typed, with its "=value" part, which `name` has lost by now.
            out.error = "unknown option \"" + args[i] + "\"";
            ok = false;
        }
        if (!ok) return out;
    }
    // Checked after the loop, so the two options may come in either order.
    if (!o.script.empty() && !o.headless) {
        out.error = "--script needs --headless";
        return out;
    }
    out.options = o;
    return out;
}

// A folder given by the user is used or refused; when it does not exist there is no fall back to
// the other places, which would hide a mistyped path.
std::string ResolveAssetRoot(const std::string& given, const std::string& programFolder, std::string* error) {
    if (!given.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(given, ec)) {
            if (error) *error = "--assets " + given + ": no such folder";
            return {};
        }
        return given;
    }
    auto candidates = engine::SdlPlatform::AssetCandidatesNear(programFolder);
    candidates.push_back(TRIVIUM_SOURCE_ASSETS);
    if (auto found = engine::SdlPlatform::FindAssetRoot(candidates)) return *found;
    if (error) *error = "the assets folder was not found next to the program; give it with --assets DIR";
    return {};
}

}  // namespace app
