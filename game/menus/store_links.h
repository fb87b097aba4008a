// The app store links of the menus: the game's own store page and the publisher's other apps.
#pragma once
#include <string>
#include <string_view>

namespace trivium {

// "market://details?id=" and the package identifier.
std::string StorePageLink(std::string_view packageIdentifier);
// "market://search?q=pub:" and the publisher name as a query value.
std::string PublisherSearchLink(std::string_view publisherName);
// A query value: unreserved characters (letters, digits, "-", ".", "_", "~") as they are, blanks
// as "+", every other byte (UTF-8 included) as "%XX".
std::string EncodeQueryValue(std::string_view value);

}  // namespace trivium
