// The structural rules start-up and the content checker share, at their boundaries: each entry
// goes through the parser the game uses, so a rule missing from the loader shows here.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/data/catalogue_loader.h"
#include "game/data/content_json.h"
#include "game/data/content_validation.h"
#include "game/data/question_files.h"

namespace trivium {
namespace {

// Here `n` counts copies of `s`, not bytes: Repeat("é", 200) is 400 bytes of UTF-8 but 200 code
// points, and Repeat("Ab", 14) is 28 letters.
std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// JSON text of a string value (the few escapes these cases need).
std::string Json(const std::string& s) {
    // Bytes other than a quote or a line break pass through unchanged, which keeps multi-byte
    // letters such as É whole. A backslash or a tab would also pass unescaped, so a case that
    // needs one must extend this first.
    std::string out = "\"";
    for (char c : s) out += c == '\n' ? std::string("\\n") : c == '"' ? std::string("\\\"") : std::string(1, c);
    return out + "\"";
}

// `file` does two jobs: it picks the loader by exact name and it opens the expected message.
// `message` is the complete text, so a change of wording in a rule has to be repeated here.
struct EntryCase {
    const char* name;
    const char* file;
    std::string entry;                   // the JSON object of one entry
    std::optional<std::string> message;  // none: the entry loads
};

// `answer` is plain text and gets quoted here. `extra` is pasted in raw before "answer", so it
// must hold whole members that end in a comma, such as `"explanation": "Why.", `.
std::string Guess(const std::string& answer, const std::string& extra = "") {
    return R"({"type": "image", "category": "c", "answerType": "guess", "uuid": "g", "question": "Which country?",
               "image": "flags/fr.jpg", )" + extra + R"("answer": {"correctAnswer": )" + Json(answer) + "}}";
}
// Unlike in Guess, `answer` is already JSON here, an object pasted in as it stands, which lets a
// case pass a wrong count or index. `extra` follows the same trailing comma rule.
std::string Choice(const std::string& type, const std::string& answerType, const std::string& answer,
                   const std::string& extra = "") {
    return R"({"type": )" + Json(type) + R"(, "category": "c", "answerType": )" + Json(answerType) +
           R"(, "uuid": "a", "question": "Which?", )" + extra + R"("answer": )" + answer + "}";
}
// A valid answer, index 1 of 0 to 3, for the cases that test some other field: a refusal then
// comes from that field alone.
const std::string kFour = R"({"answers": ["w", "x", "y", "z"], "correctAnswer": 1})";

// A refused row breaks one rule and keeps the rest of its entry valid, so the message shows which
// rule spoke. Limits are tried from both sides where it matters: "guess_longest" has 9 + 9 + 4 + 5
// = 27 letters on 3 lines and loads, while 28 letters or 4 lines are refused; an explanation of
// 200 characters loads and one of 201 does not.
std::vector<EntryCase> Cases() {
    // The ids in these prefixes are the uuids that Guess and Choice write, so they change
    // together. A value of the wrong JSON type is reported without the id, which is why
    // "explanation_not_text" spells out its own prefix.
    const std::string g = "imageGuessQuestions.json: entry 0 (\"g\"): ";
    const std::string a = "textAbcdQuestions.json: entry 0 (\"a\"): ";
    return {
        // The kinds a file holds: an unknown one would reach no panel.
        {"unknown_type", "textAbcdQuestions.json", Choice("picture", "text_abcd", kFour),
         a + R"("type" "picture" must be "text" in this file)"},
        {"unknown_answer_type", "textAbcdQuestions.json", Choice("text", "abcd", kFour),
         a + R"("answerType" "abcd" must be "text_abcd" in this file)"},
        {"kind_of_another_file", "textAbcdQuestions.json", Choice("text", "tf", kFour),
         a + R"("answerType" "tf" must be "text_abcd" in this file)"},
        {"empty_uuid", "textTrueFalseQuestions.json",
         R"({"type": "text", "category": "c", "answerType": "tf", "uuid": "", "question": "q", "answer": {"correctAnswer": true}})",
         R"(textTrueFalseQuestions.json: entry 0 (""): "uuid" is empty; give the question an id of its own)"},
        // Counts the panels rely on.
        {"one_answer", "textAbcdQuestions.json", Choice("text", "text_abcd", R"({"answers": ["w"], "correctAnswer": 0})"),
         a + R"("answers" holds 1 answer; a question needs at least 2)"},
        {"correct_outside", "textAbcdQuestions.json", Choice("text", "text_abcd", R"({"answers": ["w", "x", "y", "z"], "correctAnswer": -1})"),
         a + R"("correctAnswer" -1 is not the index of one of the 4 answers (0 to 3))"},
        {"blank_answer", "textAbcdQuestions.json", Choice("text", "text_abcd", R"({"answers": ["w", " ", "y", "z"], "correctAnswer": 0})"),
         a + R"("answers" answer 1 is empty)"},
        {"pick_seven", "pickEarliestQuestions.json",
         R"({"type": "text", "category": "c", "answerType": "pick_earliest", "uuid": "p",
             "answer": {"event1": "x", "event2": "y", "correctAnswer": 7}})",
         R"(pickEarliestQuestions.json: entry 0 ("p"): "correctAnswer" 7 must be 0 (event1 is earlier) or 1 (event2 is earlier))"},
        {"blank_event", "arrangeEventsQuestions.json",
         R"({"type": "text", "category": "c", "answerType": "arrange_events", "uuid": "e",
             "answer": {"event1": "w", "event2": "x", "event3": "", "event4": "z"}})",
         R"(arrangeEventsQuestions.json: entry 0 ("e"): "event3" is empty; describe the event)"},
        // Guess answers: letters are code points other than spaces and line breaks.
        {"guess_longest", "imageGuessQuestions.json", Guess("ÉÉÉÉÉÉÉÉÉ ÉÉÉÉÉÉÉÉÉ\nÉÉÉÉ\nÉÉÉÉÉ"), std::nullopt},
        {"guess_28_letters", "imageGuessQuestions.json", Guess(Repeat("Ab", 14)),
         g + R"("correctAnswer" has 28 letters; the letter area takes at most 27)"},
        {"guess_300_letters", "imageGuessQuestions.json", Guess(Repeat("x", 300)),
         g + R"("correctAnswer" has 300 letters; the letter area takes at most 27)"},
        {"guess_all_spaces", "imageGuessQuestions.json", Guess("   \n "),
         g + R"("correctAnswer" has no letters to type; give the name)"},
        {"guess_empty", "imageGuessQuestions.json", Guess(""), g + R"("correctAnswer" has no letters to type; give the name)"},
        {"guess_four_lines", "imageGuessQuestions.json", Guess("A\nB\nC\nD"),
         g + R"("correctAnswer" has 4 lines; the letter area holds at most 3)"},
        // The optional explanation, counted in code points.
        {"explanation_longest", "imageGuessQuestions.json", Guess("Paris", R"("explanation": )" + Json(Repeat("é", 200)) + ", "),
         std::nullopt},
        {"explanation_too_long", "imageGuessQuestions.json", Guess("Paris", R"("explanation": )" + Json(Repeat("e", 201)) + ", "),
         g + R"("explanation" has 201 characters; at most 200 are shown)"},
        {"explanation_not_text", "textAbcdQuestions.json", Choice("text", "text_abcd", kFour, R"("explanation": 5, )"),
         R"(textAbcdQuestions.json: entry 0: "explanation" must be a string)"},
        {"explanation_on_a_choice", "textAbcdQuestions.json", Choice("text", "text_abcd", kFour, R"("explanation": "Why.", )"),
         std::nullopt},
    };
}

// Finds the loader for the case's file, wraps the entry in a one-element "questions" list and
// compares the loader's result with the expected message, where none on both sides means the entry
// loaded.
TEST(ContentValidation, EachEntryIsHeldToTheSharedRulesWhereverItIsLoaded) {
    for (const EntryCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const QuestionFileLoader* loader = nullptr;
        // Binding by reference matters: the address kept is that of the list's element, while a
        // copy would be gone once the loop ends.
        for (const QuestionFileLoader& l : QuestionFileLoaders())
            if (std::string(l.fileName) == c.file) loader = &l;
        // A misspelt file name stops the whole test here, before the null loader is used, and the
        // cases after it do not run.
        ASSERT_NE(loader, nullptr);
        std::deque<Question> into;
        ContentStore store;
        EXPECT_EQ(loader->load("{\"questions\": [" + c.entry + "]}", into, store), c.message);
        // A refused entry must leave nothing behind, so the count is 0 with a message and 1
        // without. The deque is new for each case, so earlier entries cannot add to it.
        EXPECT_EQ(into.size(), c.message ? 0u : 1u);
    }
}

// Parses two entries that differ in the explanation alone, then follows both through MakeQuestion
// to the property bag.
TEST(ContentValidation, AnExplanationReachesTheQuestionOnlyWhenTheFileGivesOne) {
    TextABCDQuestionList list;
    ASSERT_EQ(ParseQuestionList("textAbcdQuestions.json",
                                "{\"questions\": [" + Choice("text", "text_abcd", kFour, R"("explanation": "Because.", )") +
                                    ", " + Choice("text", "text_abcd", kFour) + "]}",
                                list),
              std::nullopt);
    // The next lines index both records, so a short list has to stop the test here.
    ASSERT_EQ(list.questions.size(), 2u);
    // The record is moved out, so list.questions[0] must not be read after this; the same holds
    // for the second record below.
    Question with = MakeQuestion(std::move(list.questions[0]));
    Question without = MakeQuestion(std::move(list.questions[1]));
    EXPECT_EQ(GetText(with.properties, "explanation"), "Because.");
    // The key itself must be absent. A property holding empty text would fail here, because the
    // test asks for the key and not for its value.
    EXPECT_FALSE(without.properties.Contains("explanation"));
}

// `depth` categories each nested in the one before, the innermost holding `inner` as its
// "categories" (no such key when it is empty).
std::string Nested(size_t depth, const std::string& inner = "") {
    // The members every level shares. The id is added in the loop, since it carries the level's
    // index.
    const std::string keys = R"("name": "N", "categoryPointsNeeded": 0, "mixedPointsForAnswer": 1,
        "mixedPointsCategory": false, "categoryImage": "", "categoryColor": "")";
    // The text grows from the inside out: each round wraps what exists so far in one more
    // category. Nested(2) first makes "n1" without children, then "n0" around it, so the outermost
    // id is always "n0". With depth 0 the result is `inner` itself.
    std::string text = inner;
    // The test comes before the decrement, so the body sees depth - 1 down to 0 and the unsigned
    // index never wraps inside it.
    for (size_t i = depth; i-- > 0;) {
        std::string children = text.empty() ? "" : R"(, "categories": [)" + text + "]";
        text = R"({"id": "n)" + std::to_string(i) + "\", " + keys + children + "}";
    }
    return text;
}

// Members without the id or the braces: the user opens the object and closes it, and can so add
// "categories", leave it empty or leave it out.
const char* kGeneralKeys = R"("name": "General", "categoryPointsNeeded": 0, "mixedPointsForAnswer": 0,
    "mixedPointsCategory": true, "categoryImage": "", "categoryColor": "#00BCD2")";

// Each refusal is matched in full, including the path to the offending category, and must leave
// the output tree empty.
TEST(ContentValidation, TheCategoryTreeMustLeavePlaySomethingToOpenAndNestWithinTheBound) {
    // The path to the first category past the bound. "general" is entry 0 at level 1, and the loop
    // adds kMaxCategoryDepth steps; with the bound of 16 that the message names, 16 steps lead to
    // level 17.
    std::string where = "entry 0";
    for (int level = 1; level < kMaxCategoryDepth + 1; ++level) where += ", child 0";
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> message;
    };
    // The object is left open on purpose: the cases close it with a filled list, an empty list or
    // no "categories" key.
    const std::string general = std::string(R"({"id": "general", )") + kGeneralKeys;
    // "general" counts as a level itself, so kMaxCategoryDepth - 1 levels below it just fit and
    // kMaxCategoryDepth are one too many. The number 16 is written out in the expected text and
    // has to follow the constant.
    const std::vector<Case> cases = {
        {"general_with_a_level", R"({"categories": [)" + general + R"(, "categories": [)" + Nested(1) + "]}]}", std::nullopt},
        {"deepest_allowed", R"({"categories": [)" + general + R"(, "categories": [)" + Nested(kMaxCategoryDepth - 1) + "]}]}",
         std::nullopt},
        {"one_too_deep", R"({"categories": [)" + general + R"(, "categories": [)" + Nested(kMaxCategoryDepth) + "]}]}",
         "categories.json: " + where + ": \"categories\" nests deeper than 16 levels"},
        {"no_categories", R"({"categories": []})",
         R"(categories.json: no top-level category "general"; PLAY opens its levels, so add it with at least one level)"},
        {"no_general", R"({"categories": [)" + Nested(2) + "]}",
         R"(categories.json: no top-level category "general"; PLAY opens its levels, so add it with at least one level)"},
        {"general_without_levels", R"({"categories": [)" + general + R"(, "categories": []}]})",
         R"(categories.json: the top-level category "general" has no levels; PLAY opens its levels, so give it at least one)"},
        {"general_key_absent", R"({"categories": [)" + general + "}]}",
         R"(categories.json: the top-level category "general" has no levels; PLAY opens its levels, so give it at least one)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Category> tree;
        EXPECT_EQ(LoadCategoryTree(c.text, tree), c.message);
        EXPECT_EQ(tree.empty(), c.message.has_value());
    }
}

// A reader that recursed through the whole text could end the test process instead of failing an
// expectation, so getting an error back at all is part of the result.
TEST(ContentValidation, AHundredThousandNestedLevelsAreRefusedWithoutExhaustingTheStack) {
    // Past the bound the reader stops at once, so the deep part needs no keys of its own.
    constexpr size_t kLevels = 100000;
    std::string deep;
    // Openers and closers balance, so the nesting is the fault to be found and not broken JSON.
    for (size_t i = 0; i < kLevels; ++i) deep += R"({"categories": [)";
    for (size_t i = 0; i < kLevels; ++i) deep += "]}";
    // "general" is level 1 and Nested fills the levels up to the bound, so the first bare object
    // of `deep` is the first one past it.
    std::string text = std::string(R"({"categories": [{"id": "general", )") + kGeneralKeys + R"(, "categories": [)" +
                       Nested(kMaxCategoryDepth - 1, deep) + "]}]}";
    std::vector<Category> tree;
    auto error = LoadCategoryTree(text, tree);
    ASSERT_TRUE(error.has_value());
    // A search and not a full comparison, because the exact path is checked by the test above.
    EXPECT_NE(error->find("\"categories\" nests deeper than 16 levels"), std::string::npos) << *error;
}

}  // namespace
}  // namespace trivium
