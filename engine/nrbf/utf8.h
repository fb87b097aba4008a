// Text as .NET's UTF-8 encoding turns bytes into strings and strings into bytes, so that text read
// or written here matches what the BinaryFormatter would read or write. No normalisation, no case.
#pragma once

#include <string>
#include <string_view>

namespace engine::nrbf {

// True if `bytes` is well-formed UTF-8 (no surrogates, nothing past U+10FFFF, no overlong forms).
bool IsValidUtf8(std::string_view bytes);

// Appends the text .NET reads from `bytes`: each ill-formed sequence becomes U+FFFD, cut up the way
// .NET Framework's decoder cuts it.
void AppendDecodedUtf8(std::string_view bytes, std::string& out);

// Appends the bytes .NET writes for `text`, taken as UTF-8 in which a surrogate may stand alone
// (WTF-8): a lone surrogate becomes U+FFFD, a split pair is joined, other ill-formed bytes as above.
void AppendEncodedUtf8(std::string_view text, std::string& out);

}  // namespace engine::nrbf
