/*
 * Checks the two link helpers with tables: one turns store links into web pages, the other decides
 * which links may be opened.
 */
#include "engine/platform/links.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A search link also gains "&c=apps" at its end. A market link of unknown form comes back
// unchanged instead of being guessed at.
TEST(Links, StoreLinksBecomeTheStoresWebPagesAndOthersStayAsTheyAre) {
    struct Case {
        const char* link;
        const char* page;
    } cases[] = {
        {"market://details?id=com.example.quiz", "https://play.google.com/store/apps/details?id=com.example.quiz"},
        {"market://search?q=pub:Example+Games", "https://play.google.com/store/search?q=pub:Example+Games&c=apps"},
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"mailto:feedback@example.org", "mailto:feedback@example.org"},
        {"market://other", "market://other"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::WebPageForLink(c.link), c.page) << c.link;
}

TEST(Links, OnlyWebAndMailLinksMayBeOpened) {
    struct Case {
        const char* link;
        bool openable;
    } cases[] = {
        {"https://example.org", true},    {"http://example.org", true},     {"HTTPS://example.org", true},
        {"mailto:a@example.org", true},   {"market://details?id=x", false}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},   {"/usr/bin/xterm", false},        {"ftp://host/x", false},
        {"https://", false},              {"", false},                      {" https://example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsOpenableLink(c.link), c.openable) << '"' << c.link << '"';
}

}  // namespace
