/*
 * Builds the two market links as plain strings; only the publisher name goes through the query
 * encoder, while the package identifier is appended as it is.
 */
#include "game/menus/store_links.h"

namespace trivium {

std::string EncodeQueryValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : value) {
        // Plain char may be signed, and a negative value would break the shift and the kHex index
        // below.
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High four bits first: "&" is 0x26 and becomes "%26".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string StorePageLink(std::string_view packageIdentifier) {
    return "market://details?id=" + std::string(packageIdentifier);
}

std::string PublisherSearchLink(std::string_view publisherName) {
    return "market://search?q=pub:" + EncodeQueryValue(publisherName);
}

}  // namespace trivium
