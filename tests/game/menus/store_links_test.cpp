/*
 * Checks the text put into store links: table cases run EncodeQueryValue on its own, then whole
 * links are built from the game's settings and from a publisher name that holds an ampersand.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/menus/store_links.h"
#include "game/settings.h"

namespace trivium {
namespace {

struct EncodeCase {
    const char* raw;
    const char* encoded;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << "\"" << c.raw << "\""; }

class QueryValue : public testing::TestWithParam<EncodeCase> {};

TEST_P(QueryValue, KeepsUnreservedAndEscapesEverythingElse) {
    EXPECT_EQ(EncodeQueryValue(GetParam().raw), GetParam().encoded);
}

// Escaping goes byte by byte, so the two UTF-8 bytes C3 AB give %C3%AB. A space becomes a plus
// sign, which is why a literal plus has to come out as %2B.
INSTANTIATE_TEST_SUITE_P(Cases, QueryValue,
                         testing::Values(EncodeCase{"Trivium Games", "Trivium+Games"},
                                         EncodeCase{"a-b_c.d~e09AZ", "a-b_c.d~e09AZ"},
                                         EncodeCase{"A&B Co.", "A%26B+Co."}, EncodeCase{"50%/+?=#", "50%25%2F%2B%3F%3D%23"},
                                         EncodeCase{"Zo\xC3\xAB", "Zo%C3%AB"}, EncodeCase{"  ", "++"},
                                         EncodeCase{"", ""}));

TEST(StoreLinks, NameTheGameAndItsPublisher) {
    EXPECT_EQ(StorePageLink(settings::kPackageIdentifier), "market://details?id=com.trivium.quiz");
    EXPECT_EQ(PublisherSearchLink(settings::kPublisherName), "market://search?q=pub:Trivium+Games");
    EXPECT_EQ(PublisherSearchLink("R&D Studio"), "market://search?q=pub:R%26D+Studio");
}

}  // namespace
}  // namespace trivium
