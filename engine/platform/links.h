// The rules for links the game asks to open, shared by every platform that opens them in a browser
// or mail program: which links may be opened, and the web page that stands for a store link.
// It does not open anything; the platform's OpenLink does.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// The store's web page for a store link: "market://details?id=X" gives the app's page and
// "market://search?q=X" the store's app search; any other link comes back unchanged.
std::string WebPageForLink(std::string_view link);
// True only for http, https and mailto links: a system opener handed anything else might run a
// local file or a script.
bool IsOpenableLink(std::string_view link);

}  // namespace engine
