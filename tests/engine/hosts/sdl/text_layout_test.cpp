/*
 * Checks how text is broken into lines and measured, with the real Roboto fonts. ParseRichText
 * turns markup into coloured runs, LayoutText sets those into lines of segments, and the measurer
 * must report the same size as the layout that is drawn. The remaining tests cover FontSet: what
 * it says about fonts it cannot open, and that changing a font's size leaves no trace of the old
 * one. Wrap widths are mostly taken from the same font, so few depend on exact glyph sizes.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/hosts/sdl/sdl_text_layout.h"
#include "engine/ui/rich_text.h"
#include "tests/engine/hosts/sdl/sdl_fixture.h"

using namespace engine;

namespace {

class TextLayoutTest : public sdl_test::SdlSuite {
protected:
    void SetUp() override {
        fonts = std::make_unique<FontSet>(sdl_test::FontFolder());
        font = fonts->Get(32, FontStyle::Regular);
        ASSERT_NE(font, nullptr) << "Roboto-Regular.ttf missing from assets/fonts";
    }
    // Measures the whole string unwrapped, which lets a test set its wrap width by naming the
    // words that should just fit.
    int Width(const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return w;
    }
    // Joins the segments of each line, so a comparison looks at the line breaks and not at where
    // colours change.
    static std::vector<std::string> Lines(const TextLayout& layout) {
        std::vector<std::string> out;
        for (auto& line : layout.lines) {
            std::string s;
            for (auto& seg : line.segments) s += seg.text;
            out.push_back(s);
        }
        return out;
    }
    std::unique_ptr<FontSet> fonts;
    // Owned by fonts, which keeps one font per style. Asking that set for Regular at another size
    // would also change what this pointer measures.
    TTF_Font* font = nullptr;
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    struct Case {
        const char* name;
        std::string text;
        std::string widthOf;  // wrap at the width of this text; empty: no wrapping
        std::vector<std::string> lines;
    } cases[] = {
        {"no wrapping", "one two three", "", {"one two three"}},
        {"exact fit stays on one line", "one two three", "one two three", {"one two three"}},
        {"wraps the word that does not fit", "one two three", "one two", {"one two", "three"}},
        {"spaces at a wrap are dropped", "one   two", "one", {"one", "two"}},
        {"newlines break lines", "one\ntwo\n\nthree", "", {"one", "two", "", "three"}},
        {"a trailing newline adds an empty line", "one\n", "", {"one", ""}},
        {"a word wider than the width is cut", "abcdefghij", "abcd", {"abcd", "efgh", "ij"}},
        {"leading spaces of a paragraph stay", "  one", "", {"  one"}},
    };
    for (const auto& c : cases) {
        // Zero turns wrapping off, so only newlines break lines.
        float wrap = c.widthOf.empty() ? 0 : static_cast<float>(Width(c.widthOf));
        TextLayout layout = LayoutText(font, ParseRichText(c.text), wrap, 1);
        EXPECT_EQ(Lines(layout), c.lines) << c.name;
        if (wrap <= 0) continue;
        // Also holds for the pieces of a cut word, none of which may stick out past the width.
        for (auto& line : layout.lines) EXPECT_LE(line.width, wrap) << c.name;
    }
}

TEST_F(TextLayoutTest, ColourRunsWrapTogetherAndKeepTheirColours) {
    auto runs = ParseRichText("plain <color=#FF0000>red words</color> and <color=#00FF00>Gr</color>een");
    // The width fits the line exactly up to "words", so the space after it falls at the wrap and
    // is dropped.
    TextLayout layout = LayoutText(font, runs, static_cast<float>(Width("plain red words")), 1);
    ASSERT_EQ(Lines(layout), (std::vector<std::string>{"plain red words", "and Green"}));
    // Line 1: "plain " in the text's colour, then the red run.
    ASSERT_EQ(layout.lines[0].segments.size(), 2u);
    // A run outside any colour tag has no colour of its own and takes the text's when drawn.
    EXPECT_FALSE(layout.lines[0].segments[0].color.has_value());
    EXPECT_EQ(layout.lines[0].segments[1].text, "red words");
    EXPECT_EQ(ToHtmlColor(*layout.lines[0].segments[1].color), "#FF0000");
    // Line 2: "Green" is one word across two runs, not broken at the colour change.
    ASSERT_EQ(layout.lines[1].segments.size(), 3u);
    // Segment 0 is "and " with its space, so the split word starts at segment 1.
    EXPECT_EQ(layout.lines[1].segments[1].text, "Gr");
    EXPECT_EQ(layout.lines[1].segments[2].text, "een");
    EXPECT_EQ(layout.lines[1].segments[2].x, layout.lines[1].segments[1].x + layout.lines[1].segments[1].width)
        << "segments of a line sit edge to edge";
}

TEST_F(TextLayoutTest, LineSpacingSpreadsLines) {
    auto runs = ParseRichText("one\ntwo\nthree");
    TextLayout single = LayoutText(font, runs, 0, 1), dbl = LayoutText(font, runs, 0, 2);
    int skip = TTF_FontLineSkip(font);
    EXPECT_EQ(single.lines[2].y, 2 * skip);
    EXPECT_EQ(dbl.lines[2].y, 4 * skip);
    // The last line adds its font height and not another spaced skip, so there is no gap below the
    // text.
    EXPECT_EQ(dbl.height, 4 * skip + TTF_FontHeight(font));
}

TEST_F(TextLayoutTest, MeasurerMatchesTheDrawnLayout) {
    SdlTextMeasurer measurer(*fonts);
    const std::string text = "The measurer and the renderer <color=#FFD54F>agree</color> on every wrap.";
    for (float wrap : {0.f, 150.f, 300.f, 299.9999f}) {
        // The layout gets the width through WrapWidth, which rounds 299.9999 to 300. Given the raw
        // value, a word that just fits could wrap in one place and not in the other.
        TextLayout layout = LayoutText(font, ParseRichText(text), static_cast<float>(SdlTextMeasurer::WrapWidth(wrap)), 1.2f);
        Vec2 m = measurer.Measure(text, 32, FontStyle::Regular, wrap, 1.2f);
        EXPECT_EQ(m.x, layout.width) << "wrap " << wrap;
        EXPECT_EQ(m.y, layout.height) << "wrap " << wrap;
    }
    EXPECT_EQ(SdlTextMeasurer::WrapWidth(299.9999f), 300) << "a scaled width a hair under a whole unit";
    // Markup takes no room.
    EXPECT_EQ(measurer.Measure("<color=#FF0000>abc</color>", 32, FontStyle::Regular, 0, 1),
              measurer.Measure("abc", 32, FontStyle::Regular, 0, 1));
    // Bold is its own font, wider than regular.
    EXPECT_GT(measurer.Measure("Bold words", 32, FontStyle::Bold, 0, 1).x, measurer.Measure("Bold words", 32, FontStyle::Regular, 0, 1).x);
}

TEST_F(TextLayoutTest, MissingFontsWarnOnceAndMeasureApproximately) {
    Log::SetEcho(false);
    Log::Clear();
    FontSet none("no-such-folder");
    SdlTextMeasurer measurer(none);
    Vec2 a = measurer.Measure("abcd", 20, FontStyle::Regular, 0, 1);
    // A second size of the same style, to show that the warning is given per font and not per
    // size.
    measurer.Measure("abcd", 24, FontStyle::Regular, 0, 1);
    EXPECT_EQ(a, ApproximateTextMeasurer().Measure("abcd", 20, FontStyle::Regular, 0, 1));
    int warnings = 0;
    for (auto& e : Log::Entries()) warnings += e.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1) << "one warning for the missing regular font, whatever the sizes asked";
    Log::SetEcho(true);
}

TEST_F(TextLayoutTest, AFontSetSaysWhichFontCannotBeOpened) {
    Log::SetEcho(false);
    namespace fs = std::filesystem;
    const std::string fonts = std::string(TRIVIUM_ASSETS) + "/fonts";
    const std::string root = ::testing::TempDir() + "font-cases";
    struct Case {
        const char* name;
        // Has to make the folder itself: the loop creates only its parent.
        std::function<void(const std::string& folder)> make;
        std::string problem;  // a part of it; empty: none
    };
    const Case cases[] = {
        {"shipped", [&](const std::string& f) { fs::copy(fonts, f); }, ""},
        {"missing", [&](const std::string& f) { fs::create_directories(f); },
         "/missing/Roboto-Regular.ttf cannot be opened: it is missing"},
        {"corrupt", [&](const std::string& f) {
             fs::copy(fonts, f);
             // The file is still there but cut to 100 bytes, so it can be opened and yet not read
             // as a font.
             fs::resize_file(f + "/Roboto-Bold.ttf", 100);
         },
         "/corrupt/Roboto-Bold.ttf cannot be opened: it is not a font SDL_ttf can read"},
        {"fifo", [&](const std::string& f) {
             fs::copy(fonts, f);
             fs::remove(f + "/Roboto-Regular.ttf");
             // Opening a fifo for reading waits until someone writes to it, so the set has to look
             // at the kind of file before opening it; otherwise this case would hang.
             ASSERT_EQ(::mkfifo((f + "/Roboto-Regular.ttf").c_str(), 0600), 0);
         },
         "/fifo/Roboto-Regular.ttf cannot be opened: it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = root + "/" + c.name;
        // Leftovers of an earlier run would get in the way: mkfifo fails when the path already
        // exists.
        fs::remove_all(folder);
        fs::create_directories(root);
        c.make(folder);
        FontSet set(folder);
        auto problem = set.Problem();
        if (c.problem.empty()) {
            EXPECT_EQ(problem, std::nullopt);
        } else {
            ASSERT_TRUE(problem.has_value());
            // The start of the path depends on the temporary folder, so only the end of the
            // message is compared.
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
    fs::remove_all(root);
    Log::SetEcho(true);
}

// One font per style is set to each size asked for: back and forth between sizes, it measures
// exactly as a font opened at that size does.
TEST_F(TextLayoutTest, AFontSetToAnotherSizeMeasuresAsOneOpenedAtIt) {
    FontSet set(sdl_test::FontFolder());
    ASSERT_EQ(set.Problem(), std::nullopt);
    auto measure = [](TTF_Font* f) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, "Which came first?", &w, &h);
        return std::make_pair(w, TTF_FontHeight(f));
    };
    // Bold goes 57, 36, 57 with Regular in between, so a size that stuck, or one style disturbing
    // the other, would show.
    for (auto [points, style] : {std::pair{57, FontStyle::Bold}, std::pair{22, FontStyle::Regular},
                                 std::pair{36, FontStyle::Bold}, std::pair{57, FontStyle::Bold}}) {
        SCOPED_TRACE(points);
        TTF_Font* opened = TTF_OpenFont((sdl_test::FontFolder() + "/" + FontSet::FileName(style)).c_str(), points);
        ASSERT_NE(opened, nullptr);
        // Hinting can change a glyph's width, so the font opened here needs the same setting as
        // the set's fonts for the two to agree.
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        TTF_Font* resized = set.Get(points, style);
        ASSERT_NE(resized, nullptr);
        EXPECT_EQ(measure(resized), measure(opened));
        // Opened by the test and so closed by it; the resized font belongs to the set and is left
        // alone.
        TTF_CloseFont(opened);
    }
}

}  // namespace
