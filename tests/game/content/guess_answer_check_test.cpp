// The letter keyboard's limits on image-guess answers: which characters it can offer and which
// lines fit the answer area, by the slot sizes the keyboard uses (the longest line sets the step
// for every line).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/content_check/glyph_coverage.h"
#include "tools/content_check/guess_answer_check.h"

using trivium::content_check::GlyphCoverage;
using trivium::content_check::GuessAnswerProblems;

namespace {

struct AnswerCase {
    const char* label;
    std::string answer;
    const char* expected;  // a part of the one problem expected, or nullptr for none
};

class GuessAnswerCase : public ::testing::TestWithParam<AnswerCase> {
protected:
    static void SetUpTestSuite() { glyphs = new GlyphCoverage(std::string(TRIVIUM_ASSETS) + "/fonts"); }
    static void TearDownTestSuite() {
        delete glyphs;
        glyphs = nullptr;
    }
    static GlyphCoverage* glyphs;
};
GlyphCoverage* GuessAnswerCase::glyphs = nullptr;

std::string Listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out.empty() ? "\n  (none)" : out;
}

}  // namespace

TEST_P(GuessAnswerCase, GivesTheExpectedProblem) {
    const AnswerCase& c = GetParam();
    std::vector<std::string> problems = GuessAnswerProblems(c.answer, *glyphs);
    if (!c.expected) {
        EXPECT_TRUE(problems.empty()) << "expected \"" << c.answer << "\" to fit, found:" << Listed(problems);
        return;
    }
    ASSERT_FALSE(problems.empty()) << "expected a problem containing \"" << c.expected << "\" for \"" << c.answer
                                   << "\", found none";
    bool found = false;
    for (const std::string& p : problems) found = found || p.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "expected a problem containing \"" << c.expected << "\", found:" << Listed(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GuessAnswerCase,
    ::testing::Values(
        AnswerCase{"ShortName", "France", nullptr},
        AnswerCase{"TwoWords", "New Zealand", nullptr},
        // 14 characters at step 50 make 700 units; 12 at step 60 exactly fill the 720.
        AnswerCase{"FourteenAtStep50", "United Kingdom", nullptr},
        AnswerCase{"TwelveAtStep60", "ABCDEFGHIJKL", nullptr},
        AnswerCase{"FifteenAtStep50", "ABCDEFGHIJKLMNO", "15 characters at a slot step of 50, 750 units"},
        // The longest line sets the step for every line, whatever their order.
        AnswerCase{"LongLineBeforeMediumLine", "ABCDEFGHIJKLM\nABCDEFGHIJK", nullptr},
        AnswerCase{"MediumLineBeforeLongLine", "ABCDEFGHIJK\nABCDEFGHIJKLM", nullptr},
        AnswerCase{"ThreeLines", "A\nB\nC", nullptr},
        AnswerCase{"FourLines", "A\nB\nC\nD", "has 4 lines"},
        AnswerCase{"AccentedLetterAsOneCharacter", "C\u00f4te", nullptr},
        AnswerCase{"AccentAsCombiningMark", "Co\u0302te", "not in Unicode NFC form"},
        AnswerCase{"LetterTheFontLacks", "\u65e5\u672c", "cannot draw"},
        AnswerCase{"Tab", "Two\twords", "invisible or unassigned character U+0009"},
        AnswerCase{"NoBreakSpace", "New\u00a0York", "has the space character"},
        AnswerCase{"OnlySpaces", "   ", "has no letters"},
        AnswerCase{"BrokenUtf8", "Fr\xff", "not valid UTF-8"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.label); });
