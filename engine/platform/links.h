// Which links the game may open, and the web page a store link stands for, shared by every host
// that opens links. It does not open anything itself.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// The https page of a store link ("market://details?id=X", "market://search?q=X"); any other
// link unchanged.
std::string WebPageForLink(std::string_view link);
// True only for http, https and mailto links.
bool IsOpenableLink(std::string_view link);

}  // namespace engine
