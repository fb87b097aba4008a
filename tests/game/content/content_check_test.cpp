// The content checker on the shipped assets (they must pass, so every CI run checks them) and on
// small broken fixtures, one per kind of problem: each must be caught with a message naming the
// file, the entry and the key.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content_check/content_check.h"

namespace fs = std::filesystem;
using trivium::content_check::CheckContent;
using trivium::content_check::Options;
using trivium::content_check::Report;

namespace {

const std::string kBroken = std::string(TRIVIUM_FIXTURES) + "/broken_content";
const std::string kFonts = std::string(TRIVIUM_ASSETS) + "/fonts";

// Starts each line with a line break, so callers can append the result straight after "found:". An
// empty list still prints a visible "(none)".
std::string Listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out.empty() ? "\n  (none)" : out;
}

// An asset root made of the valid base fixture with one case's files laid over it.
struct CaseRoot {
    // An empty caseName gives the base fixture alone. Paths in removed are relative to the asset
    // root, such as "content/imageTrueFalseQuestions.json".
    explicit CaseRoot(const std::string& caseName, const std::vector<std::string>& removed = {}) {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string of our own
        // and path may be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "trivium-content-XXXXXX").string();
        // The fatal ASSERT_ macros return from the function, in a form a constructor does not
        // allow, so the failure is recorded with ADD_FAILURE instead.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        path = pattern;
        // The target folder already exists, so the contents of base land directly in it and not in
        // a subfolder named base.
        fs::copy(kBroken + "/base", path, fs::copy_options::recursive);
        // overwrite_existing is what lets a case replace a base file of the same name; without it
        // the copy would throw on the first such file. A case folder therefore needs to hold only
        // the files it changes.
        if (!caseName.empty())
            fs::copy(kBroken + "/" + caseName, path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // Laying files over the base can replace or add but never take away, so a missing file has
        // to be deleted here. Removing a path that does not exist is not an error, so a misspelt
        // one goes unnoticed at this point.
        for (const std::string& file : removed) fs::remove(path + "/" + file);
    }
    // The error_code overload keeps a failed clean-up from throwing out of the destructor, which
    // would end the whole test program.
    ~CaseRoot() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Each object owns its folder; a copy would delete the same folder a second time, possibly
    // while the other object still uses it.
    CaseRoot(const CaseRoot&) = delete;
    CaseRoot& operator=(const CaseRoot&) = delete;

    Report Check() const {
        Options options;
        options.assetRoot = path;
        // Fixtures are checked against the shipped fonts, so the results of the glyph and fitting
        // cases depend on those fonts as well as on the fixture files.
        options.fontFolder = kFonts;
        return CheckContent(options);
    }
    std::string path;
};

}  // namespace

TEST(ShippedContentTest, PassesTheChecker) {
    Options options;
    options.assetRoot = TRIVIUM_ASSETS;
    // The editorial checks are switched on only for the shipped content; CaseRoot::Check leaves
    // this option at its default.
    options.editorial = true;
    // The allow list is kept with the checker's sources, outside the asset root, hence the step up
    // out of the assets folder.
    options.allowList = std::string(TRIVIUM_ASSETS) + "/../tools/content_check/giveaway-allow.json";
    Report report = CheckContent(options);
    EXPECT_TRUE(report.ok()) << "expected no problems in the shipped content, found " << report.problems.size() << ":"
                             << Listed(report.problems);
}

// The cases below look for their expected messages and ignore any others, so a stray problem in
// the base would show up only here.
TEST(BrokenContentTest, TheBaseFixtureIsClean) {
    // Every case below changes this base in one place, so its problems come from that change.
    CaseRoot root("");
    Report report = root.Check();
    EXPECT_TRUE(report.ok()) << "expected the base fixture to pass, found:" << Listed(report.problems);
}

struct BrokenCase {
    // Also becomes the last part of the test's name, so it must be unique and use only letters,
    // digits and underscores.
    const char* name;                   // folder under broken_content/, laid over base/
    // Two strings may match the same problem line, as for answer_too_long, where the text between
    // them is left out.
    std::vector<std::string> expected;  // each must be a whole problem line or a part of one
    // Files deleted from the base. A case that lists any gets no folder laid over it.
    std::vector<std::string> removed = {};
};

class BrokenContentCase : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContentCase, IsReportedWithFileEntryAndKey) {
    const BrokenCase& c = GetParam();
    // A case either lays its folder over the base or removes files from it, not both. With files
    // to remove, the name serves only as a label and needs no folder, as in missing_file.
    CaseRoot root(c.removed.empty() ? c.name : "", c.removed);
    Report report = root.Check();
    EXPECT_FALSE(report.ok()) << "expected problems for the case " << c.name;
    // Every expected string must turn up in some problem, in any order. Further problems do not
    // fail the case, since one change to the base may break more than one rule.
    for (const std::string& expected : c.expected) {
        bool found = false;
        for (const std::string& problem : report.problems) found = found || problem.find(expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected a problem containing\n  " << expected << "\nfound:" << Listed(report.problems);
    }
}

// To add a case, create a folder under broken_content with the changed files at their places below
// the asset root, and name it here. Entry numbers in the messages count from 0. Numbers in the
// expected texts follow from the fixture: in guess_line_too_long, 24 characters at a step of 50
// make 1200 units against the 720 available. The function at the end turns the folder name into
// the test's name, so a single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(
    OnePerKindOfProblem, BrokenContentCase,
    ::testing::Values(
        BrokenCase{"missing_key", {"textAbcdQuestions.json: entry 1: \"question\" is missing"}},
        BrokenCase{"wrong_value_type", {"textTrueFalseQuestions.json: entry 0: \"correctAnswer\" must be true or false"}},
        // One file with two broken entries: both are named, each with its own index.
        BrokenCase{"two_broken_entries",
                   {"textAbcdQuestions.json: entry 0: \"uuid\" is missing",
                    "textAbcdQuestions.json: entry 2: \"answer\" must be an object"}},
        BrokenCase{"missing_file",
                   {"imageTrueFalseQuestions.json: the file is missing or cannot be read"},
                   {"content/imageTrueFalseQuestions.json"}},
        BrokenCase{"invalid_json", {"categories.json: not valid JSON"}},
        BrokenCase{"duplicate_uuid",
                   {"pickEarliestQuestions.json: entry 0 (\"tabcd-2\"): \"uuid\" \"tabcd-2\" is already used by "
                    "textAbcdQuestions.json entry 1"}},
        BrokenCase{"wrong_answer_type",
                   {"arrangeEventsQuestions.json: entry 0 (\"arr-1\"): \"answerType\" \"pick_earliest\" must be "
                    "\"arrange_events\" in this file"}},
        BrokenCase{"wrong_type",
                   {"imageTrueFalseQuestions.json: entry 0 (\"itf-1\"): \"type\" \"text\" must be \"image\" in this file"}},
        BrokenCase{"correct_out_of_range",
                   {"textAbcdQuestions.json: entry 1 (\"tabcd-2\"): \"correctAnswer\" 4 is not the index of one of the 4 "
                    "answers (0 to 3)"}},
        // The loader's own rules, which the checker applies through it.
        BrokenCase{"guess_too_many_letters",
                   {"imageGuessQuestions.json: entry 0 (\"guess-1\"): \"correctAnswer\" has 30 letters; the letter "
                    "area takes at most 27"}},
        BrokenCase{"explanation_too_long",
                   {"textTrueFalseQuestions.json: entry 0 (\"ttf-1\"): \"explanation\" has 201 characters; at most 200 "
                    "are shown"}},
        BrokenCase{"answer_too_long",
                   {"textAbcdQuestions.json: entry 1 (\"tabcd-2\"): \"answers\" answer 0 \"An answer that goes on",
                    "does not fit its button even at the smallest size"}},
        BrokenCase{"one_answer",
                   {"textAbcdQuestions.json: entry 1 (\"tabcd-2\"): \"answers\" holds 1 answer; a question needs at least 2"}},
        BrokenCase{"pick_correct_out_of_range",
                   {"pickEarliestQuestions.json: entry 0 (\"pick-1\"): \"correctAnswer\" 2 must be 0"}},
        BrokenCase{"missing_picture",
                   {"imageTextAbcdQuestions.json: entry 0 (\"iabcd-1\"): \"image\" \"flags/zz.jpg\" is missing from "
                    "content/flags/zz.jpg",
                    "\"image\" \"flags/zz.jpg\" is missing from resources/flags/zz.jpg"}},
        BrokenCase{"missing_resource",
                   {"imageGuessQuestions.json: entry 0 (\"guess-1\"): \"image\" \"flags/only-in-content.jpg\" is missing "
                    "from resources/flags/only-in-content.jpg"}},
        BrokenCase{"undecodable_picture",
                   {"imageTrueFalseQuestions.json: entry 0 (\"itf-1\"): \"image\" \"flags/broken.jpg\" at "
                    "content/flags/broken.jpg cannot be decoded"}},
        BrokenCase{"category_is_top_level",
                   {"textTrueFalseQuestions.json: entry 0 (\"ttf-1\"): \"category\" \"general\" is a top-level category, "
                    "not a level"}},
        BrokenCase{"category_unknown",
                   {"pickEarliestQuestions.json: entry 0 (\"pick-1\"): \"category\" \"sports-1\" is not a level"}},
        BrokenCase{"small_level", {"categories.json: level \"general-2\" has 0 questions; a round draws 8"}},
        BrokenCase{"no_general", {"categories.json: no top-level category \"general\""}},
        BrokenCase{"thresholds_not_rising",
                   {"categories.json: level \"general-3\" of \"general\": \"categoryPointsNeeded\" 100 does not rise "
                    "above the 100 of \"general-2\""}},
        BrokenCase{"first_threshold_not_zero",
                   {"categories.json: level \"general-1\" of \"general\": \"categoryPointsNeeded\" is 50; the first "
                    "level must unlock at 0 points"}},
        BrokenCase{"identical_arrange_events",
                   {"arrangeEventsQuestions.json: entry 0 (\"arr-1\"): \"event3\" is the same event as \"event1\""}},
        BrokenCase{"identical_pick_events",
                   {"pickEarliestQuestions.json: entry 0 (\"pick-1\"): \"event2\" is the same event as \"event1\""}},
        BrokenCase{"guess_not_nfc",
                   {"imageGuessQuestions.json: entry 0 (\"guess-1\"): \"correctAnswer\" is not in Unicode NFC form",
                    "\"correctAnswer\" has the combining mark"}},
        BrokenCase{"guess_glyph_missing",
                   {"imageGuessQuestions.json: entry 0 (\"guess-1\"): \"correctAnswer\" has \"日\" (U+65E5), which "}},
        BrokenCase{"guess_line_too_long",
                   {"imageGuessQuestions.json: entry 0 (\"guess-1\"): \"correctAnswer\" line 1 \"CENTRAL AFRICAN "
                    "REPUBLIC\" has 24 characters at a slot step of 50, 1200 units, wider than the 720-unit answer area"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });
