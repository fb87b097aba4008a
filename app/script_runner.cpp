/*
 * Reads a script line by line and turns each command into calls on the test driver. Run does the
 * line counting, skips blanks and comments, and puts "source:line:" before a failure; Execute
 * checks one command's arguments, performs it, and returns a message or nothing. After each
 * command Run also asks the platform whether the game wants to quit. Commands that take a text
 * work on the rest of the line as written, the others on its separate words.
 */
#include "app/script_runner.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/element.h"
#include "engine/core/world.h"
#include "engine/hosts/headless/test_driver.h"
#include "engine/input/accessibility_tree.h"
#include "engine/platform/platform.h"

namespace app {
namespace {

// A carriage return is dropped at the end only, which lets scripts with Windows line ends work.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// strtod rather than from_chars: not every standard library has the floating-point one yet.
std::optional<double> Number(std::string_view s) {
    // strtod alone would also accept leading blanks, "+5", "inf" and "nan"; the test of the first
    // character refuses them. "-inf" gets past it and is stopped by isfinite below.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' || s[0] == '.')) return std::nullopt;
    // strtod needs a terminating zero, which a view does not promise, hence the copy.
    std::string text(s);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The whole text must be used: "1.5s" stops at the 's' and is refused. "1e999" overflows to
    // infinity and is refused too.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The first word of `rest`, and what follows it.
std::pair<std::string, std::string_view> FirstWord(std::string_view rest) {
    // The second part of the result is a view into the caller's text and is valid only as long as
    // that text. "expect-text Score  10 points" gives "expect-text" and "Score  10 points", with
    // the inner blanks kept.
    rest = Trim(rest);
    size_t end = rest.find_first_of(" \t");
    if (end == std::string_view::npos) return {std::string(rest), {}};
    return {std::string(rest.substr(0, end)), Trim(rest.substr(end))};
}

}  // namespace

// Quotes mean nothing here: "\"Play now\"" becomes two words. Commands whose text may hold blanks
// therefore call Unquote on the whole rest.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        // False only when trailing blanks led to the end of the text, so no empty word is added.
        if (j > i) out.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string Unquote(std::string_view text) {
    text = Trim(text);
    // The size test keeps a single quote character from counting as both the opening and the
    // closing one. Blanks inside the quotes survive, as the trimming came before.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::string(text);
}

ScriptResult ScriptRunner::Run(std::string_view script, std::string_view source) {
    ScriptResult result;
    int lineNo = 0;
    size_t pos = 0;
    bool quit = false;
    int quitLine = 0;
    // With "a\nb", of size 3, the first pass sets `pos` to 2; the second finds no newline and sets
    // it to 4, which ends the loop. The `<=` allows a last pass over the empty line after a final
    // newline.
    while (pos <= script.size()) {
        size_t end = script.find('\n', pos);
        std::string_view line = script.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? script.size() + 1 : end + 1;
        ++lineNo;
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        auto [command, rest] = FirstWord(line);
        if (quit) {
            // The game ended before the script did: what follows would never be checked.
            result.ok = false;
            result.line = lineNo;
            result.message = std::string(source) + ":" + std::to_string(lineNo) + ": " + command +
                             ": not run, the game quit at line " + std::to_string(quitLine);
            result.quit = true;
            return result;
        }
        bool quitCommand = false;
        if (auto error = Execute(command, rest, quitCommand)) {
            result.ok = false;
            result.line = lineNo;
            result.message = std::string(source) + ":" + std::to_string(lineNo) + ": " + *error;
            return result;
        }
        // The script's own quit ends the run as passed at once, and any lines after it are not
        // read, unlike after a quit by the game.
        if (quitCommand) {
            result.quit = true;
            return result;
        }
        engine::Platform* platform = driver_.world().platform();
        if (platform && platform->quitRequested()) {
            quit = true;
            quitLine = lineNo;
            result.quit = true;
        }
    }
    return result;
}

// Tries the commands one after another. Each branch returns, so reaching the end means the name is
// unknown. Arguments are checked before the driver is called, so a malformed line does not act on
// the game.
std::optional<std::string> ScriptRunner::Execute(std::string_view command, std::string_view rest, bool& quit) {
    auto words = SplitWords(rest);
    auto needNoArgs = [&]() -> std::optional<std::string> {
        if (!words.empty()) return std::string(command) + ": takes no argument, got " + Quoted(std::string(rest));
        return std::nullopt;
    };
    if (command == "wait") {
        // A wrong number of words gives the same empty result as a bad number, so one message
        // covers both. The limit itself is allowed: 3600 passes, 3600.5 does not.
        auto s = words.size() == 1 ? Number(words[0]) : std::nullopt;
        if (!s || *s < 0) return "wait: expected a number of seconds, got " + Quoted(std::string(rest));
        if (*s > kMaxWaitSeconds)
            return "wait: " + std::string(words[0]) + " seconds is longer than the longest wait, " +
                   std::to_string(static_cast<int>(kMaxWaitSeconds)) + " seconds";
        driver_.Advance(*s);
        return std::nullopt;
    }
    if (command == "tap") {
        if (words.size() != 1) return "tap: expected one element path or name, got " + Quoted(std::string(rest));
        if (!driver_.Tap(words[0])) return "tap " + words[0] + ": " + driver_.lastError();
        return std::nullopt;
    }
    if (command == "tap-text") {
        std::string text = Unquote(rest);
        if (text.empty()) return std::string("tap-text: expected a text");
        if (!driver_.TapText(text)) return "tap-text " + Quoted(text) + ": " + driver_.lastError();
        return std::nullopt;
    }
    if (command == "drag") {
        // The words are split at blanks, so an element whose name contains a blank cannot be given
        // here; the same holds for tap, wheel and the expect commands. "drag List 0 -200" passes a
        // DX of 0 and a DY of -200.
        if (words.size() != 3) return "drag: expected PATH_OR_NAME DX DY, got " + Quoted(std::string(rest));
        auto dx = Number(words[1]), dy = Number(words[2]);
        if (!dx || !dy) return "drag: DX and DY must be numbers, got " + Quoted(words[1] + " " + words[2]);
        if (!driver_.Drag(words[0], static_cast<float>(*dx), static_cast<float>(*dy)))
            return "drag " + words[0] + ": " + driver_.lastError();
        return std::nullopt;
    }
    if (command == "wheel") {
        auto notches = words.size() == 2 ? Number(words[1]) : std::nullopt;
        if (!notches) return "wheel: expected PATH_OR_NAME NOTCHES, got " + Quoted(std::string(rest));
        if (!driver_.Wheel(words[0], static_cast<float>(*notches))) return "wheel " + words[0] + ": " + driver_.lastError();
        return std::nullopt;
    }
    if (command == "back") {
        if (auto e = needNoArgs()) return e;
        driver_.Back();
        return std::nullopt;
    }
    if (command == "key") {
        if (words.size() != 1) return "key: expected a key name, got " + Quoted(std::string(rest));
        if (!driver_.Key(words[0]))
            return "key: unknown key " + Quoted(words[0]) +
                   " (known: escape, back, enter, space, backspace, tab, shift+tab, left, right, up, down, one character)";
        return std::nullopt;
    }
    if (command == "type") {
        std::string text = Unquote(rest);
        if (text.empty()) return std::string("type: expected a text");
        driver_.Type(text);
        return std::nullopt;
    }
    if (command == "shot") {
        std::string file = Unquote(rest);
        if (file.empty()) return std::string("shot: expected a file name");
        if (!shot_) return "shot " + file + ": screenshots are not available in this run";
        std::filesystem::path path(file);
        // With the folder "out", "menu/a.png" becomes "out/menu/a.png"; an absolute path is left
        // alone. Error messages keep the name as the script wrote it.
        if (path.is_relative() && !shotFolder_.empty()) path = std::filesystem::path(shotFolder_) / path;
        if (auto error = shot_(path.string())) return "shot " + file + ": " + *error;
        return std::nullopt;
    }
    if (command == "render") {
        // Draws the frame as a shot would, writing nothing: start-up timing ends at a drawn frame.
        if (auto e = needNoArgs()) return e;
        if (!shot_) return std::string("render: drawing is not available in this run");
        if (auto error = shot_("")) return "render: " + *error;
        return std::nullopt;
    }
    if (command == "expect-text") {
        // Only the target is split off, so runs of blanks in the expected text count. The
        // comparison is exact. Leaving the text out, or writing "", expects an empty text.
        auto [target, textPart] = FirstWord(rest);
        if (target.empty()) return std::string("expect-text: expected PATH_OR_NAME TEXT");
        std::string expected = Unquote(textPart);
        // A missing element, an element without text and a different text each get their own
        // message, so this lookup has to come before TextOf.
        if (!driver_.Find(target)) return "expect-text " + target + ": no such element (expected text " + Quoted(expected) + ")";
        auto found = driver_.TextOf(target);
        if (!found) return "expect-text " + target + ": the element shows no text (expected " + Quoted(expected) + ")";
        if (*found != expected) return "expect-text " + target + ": expected " + Quoted(expected) + ", found " + Quoted(*found);
        return std::nullopt;
    }
    if (command == "expect-visible") {
        if (words.size() != 1) return "expect-visible: expected one element path or name, got " + Quoted(std::string(rest));
        // Looked up first to tell an element that does not exist from one that exists but is
        // hidden; the second message gives its full path.
        engine::Element* e = driver_.Find(words[0]);
        if (!e) return "expect-visible " + words[0] + ": no such element";
        if (!driver_.IsVisible(words[0])) return "expect-visible " + words[0] + ": found " + e->Path() + " but it is not shown";
        return std::nullopt;
    }
    if (command == "dump") {
        if (auto e = needNoArgs()) return e;
        out_(driver_.Dump());
        return std::nullopt;
    }
    if (command == "dump-accessible") {
        if (auto e = needNoArgs()) return e;
        out_(engine::DescribeAccessibleNodes(engine::BuildAccessibleNodes(driver_.world())));
        return std::nullopt;
    }
    if (command == "quit") {
        if (auto e = needNoArgs()) return e;
        // Only sets the caller's flag; Run ends the script when it sees it.
        quit = true;
        return std::nullopt;
    }
    return "unknown command " + Quoted(std::string(command)) +
           " (known: wait, tap, tap-text, drag, wheel, back, key, type, shot, render, expect-text, expect-visible, "
           "dump, dump-accessible, quit)";
}

}  // namespace app
