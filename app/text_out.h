// Where the program's messages and dumps go: a function given each piece of text. The program
// writes to its standard streams through C's stdio, which keeps C++'s iostreams, and the locale
// tables they set up at start, out of the process; tests collect the text in a string.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace app {

using TextOut = std::function<void(std::string_view)>;

// Writes to a C stream (stdout, stderr).
inline TextOut ToStream(std::FILE* stream) {
    return [stream](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
    };
}

// Appends to `into`, which must outlive the writer.
inline TextOut ToString(std::string& into) {
    return [&into](std::string_view text) { into.append(text); };
}

}  // namespace app
