#include "engine/platform/links.h"

namespace engine {
namespace {
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
}  // namespace

std::string WebPageForLink(std::string_view link) {
    constexpr std::string_view details = "market://details?id=", search = "market://search?q=";
    if (StartsWith(link, details))
        return "https://play.google.com/store/apps/details?id=" + std::string(link.substr(details.size()));
    if (StartsWith(link, search))
        return "https://play.google.com/store/search?q=" + std::string(link.substr(search.size())) + "&c=apps";
    return std::string(link);
}

bool IsOpenableLink(std::string_view link) {
    return StartsWith(link, "https://") || StartsWith(link, "http://") || StartsWith(link, "mailto:");
}

}  // namespace engine
