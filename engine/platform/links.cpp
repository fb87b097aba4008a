/*
 * Applies the link rules by comparing prefixes only, with no parsing of the rest and no state.
 */
#include "engine/platform/links.h"

namespace engine {
namespace {
constexpr std::string_view kStoreDetails = "market://details?";
constexpr std::string_view kStoreSearch = "market://search?";
constexpr std::string_view kStorePages = "https://play.google.com/store/";
}  // namespace

std::string WebPageForLink(std::string_view link) {
    // This prefix match is case-sensitive, and the query after the question mark is carried over
    // as it stands.
    if (link.starts_with(kStoreDetails))
        return std::string(kStorePages) + "apps/details?" + std::string(link.substr(kStoreDetails.size()));
    // The web search covers every kind of item; the store link only ever meant apps.
    if (link.starts_with(kStoreSearch))
        return std::string(kStorePages) + "search?" + std::string(link.substr(kStoreSearch.size())) + "&c=apps";
    return std::string(link);
}

bool IsOpenableLink(std::string_view link) {
    for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
        // Keeps link[i] in range below.
        if (link.size() < scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i) {
            char c = link[i];
            // Schemes ignore case, so HTTPS matches too.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            same = c == scheme[i];
        }
        // A bare scheme such as "mailto:" with nothing after it is refused.
        if (same && link.size() > scheme.size()) return true;
    }
    return false;
}

}  // namespace engine
