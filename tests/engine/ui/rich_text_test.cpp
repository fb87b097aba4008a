/*
 * Checks the colour markup parser and the HTML colour parser it depends on. Valid markup becomes
 * runs of text, each with an optional colour, and markup with a mistake stays visible as plain
 * text.
 */
#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"

using namespace engine;

namespace {
// Dereferenced without a check, which is valid only because the literal parses.
const Color kRed = *ParseHtmlColor("#FF0000");
const Color kBlue = *ParseHtmlColor("#0000ff");
}  // namespace

TEST(RichTextTest, ParsesColourRunsIncludingNestedOnes) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A closing tag returns to the colour outside it, so the nested row goes red, blue, red. A tag
    // pair with nothing in it gives no run.
    const Case cases[] = {
        {"plain", {{"plain", std::nullopt}}},
        {"a <color=#FF0000>red</color> b", {{"a ", std::nullopt}, {"red", kRed}, {" b", std::nullopt}}},
        {"<color=#FF0000>r<color=#0000ff>b</color>r</color>", {{"r", kRed}, {"b", kBlue}, {"r", kRed}}},
        {"<color=#FF0000></color>x", {{"x", std::nullopt}}},
        {"10 <color=#00BCD2>/ 80</color>", {{"10 ", std::nullopt}, {"/ 80", *ParseHtmlColor("#00BCD2")}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.text), c.runs) << c.text;
}

TEST(RichTextTest, MalformedMarkupIsShownAsWritten) {
    // One mistake keeps the whole string as a single run. The last row has as many closing tags as
    // opening ones, but in the wrong order.
    const char* cases[] = {
        "<color=#FF0000>never closed",
        "stray </color> close",
        "<color=red>named colours are not markup</color>",
        "<color=#FF00>short</color>",
        "<color=#FF0000 no end",
        "</color><color=#FF0000>",
    };
    for (const char* text : cases) {
        auto runs = ParseRichText(text);
        // Stops the test before runs[0] is read from an empty list.
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0].text, text);
        EXPECT_FALSE(runs[0].color.has_value()) << text;
    }
    EXPECT_EQ(ParseRichText("<color=#FF0000>x</color>", false)[0].text, "<color=#FF0000>x</color>") << "rich text off";
}

TEST(ColorTest, ParsesHtmlColours) {
    EXPECT_EQ(ToBytes(*ParseHtmlColor("#009030")), (Rgba8{0x00, 0x90, 0x30, 0xFF}));
    EXPECT_EQ(ToBytes(*ParseHtmlColor("#e44646")), (Rgba8{0xE4, 0x46, 0x46, 0xFF}));
    // Eight digits carry alpha in the last pair; with six, alpha is 0xFF.
    EXPECT_EQ(ToBytes(*ParseHtmlColor("#00000080")).a, 0x80);
    for (const char* bad : {"", "#", "009030", "#00903", "#0090300", "#GG0000"}) EXPECT_FALSE(ParseHtmlColor(bad)) << bad;
}
