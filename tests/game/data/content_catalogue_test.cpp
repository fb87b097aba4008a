/*
 * Checks what loading the question and category files yields: the order of the records, the keys
 * and value types each kind carries, and which category an id leads to. Tests on the fixture start
 * a DataHost and read the manager it returns; the others feed small JSON texts or hand-built trees
 * straight to the parsing and search functions. Copies and moves of loaded records must keep
 * sharing the same stored texts, so several checks compare addresses instead of characters. A file
 * that fails must leave the question list as it was and must not affect the next file.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/catalogue_loader.h"
#include "game/data/content_json.h"
#include "game/data/game_data_manager.h"
#include "game/data/question_files.h"
#include "tests/game/data/data_host.h"

namespace trivium {
namespace {

using testing_data::DataHost;

class ContentCatalogue : public ::testing::Test {
protected:
    // Runs before each test of the fixture. A failed ASSERT here keeps the test body from running,
    // so the bodies use manager without a null check. The second check is needed as well, because
    // Start also returns a manager when start-up has stopped on a fatal error.
    void SetUp() override {
        manager = host.Start();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(host.fatalErrors(), std::vector<std::string>{});
    }
    // Walks the master list from the front and returns the first match. An unknown uuid records a
    // failure but does not end the test, so the caller's next checks run on a blank question.
    const Question& ByUuid(const std::string& uuid) const {
        for (const Question& q : manager->questions)
            if (q.uuid == uuid) return q;
        ADD_FAILURE() << "no question " << uuid;
        // Static, so that the returned reference stays valid after the function ends.
        static const Question none;
        return none;
    }
    // Lists the keys in the order they are stored. Comparing the result with a vector therefore
    // checks the order of the keys too, and fails on an extra key as well as on a missing one.
    static std::vector<std::string> Keys(const Properties& p) {
        std::vector<std::string> keys;
        for (const ContentEntry& e : p) keys.push_back(e.key.name());
        return keys;
    }

    DataHost host;
    // Set from host in SetUp and not deleted here; host is a member of the same fixture and lives
    // through the whole test.
    GameDataManager* manager = nullptr;
};

// Compares whole lists, so a missing, added or swapped record fails. The uuids name the expected
// order: text questions first (multiple choice, then true or false), the two event kinds, then the
// three picture kinds. A change to the order in which the files are loaded shows up here first.
TEST_F(ContentCatalogue, MasterListHoldsTheSevenFilesInLoadOrderEachInItsOwnOrder) {
    std::vector<std::string> uuids;
    for (const Question& q : manager->questions) uuids.push_back(q.uuid);
    EXPECT_EQ(uuids, (std::vector<std::string>{"text-abcd-1", "text-abcd-2", "text-abcd-3", "text-tf-1", "text-tf-2",
                                               "pick-earliest-1", "pick-earliest-2", "arrange-events-1",
                                               "arrange-events-2", "image-guess-1", "image-guess-2", "image-abcd-1",
                                               "image-abcd-2", "image-tf-1", "image-tf-2"}));
}

// Takes one question of each of the seven kinds and compares its keys exactly. What is shown lives
// in the question's own properties and what solves it in answer.properties, so a key moved from
// one to the other fails on both sides.
TEST_F(ContentCatalogue, EachKindCarriesTheKeysItsPanelReads) {
    struct Case {
        const char* uuid;
        const char* type;
        const char* answerType;
        std::vector<std::string> shown;
        std::vector<std::string> answer;
    };
    // The two event kinds have no "question" text, so their shown list is empty. The picked
    // entries must not carry an "explanation" in the test content, as that key would then appear
    // among the shown ones.
    const Case cases[] = {
        {"text-abcd-2", "text", "text_abcd", {"question"}, {"answers", "correctAnswer"}},
        {"text-tf-2", "text", "tf", {"question"}, {"correctAnswer"}},
        {"pick-earliest-2", "text", "pick_earliest", {}, {"event1", "event2", "correctAnswer"}},
        {"arrange-events-1", "text", "arrange_events", {}, {"event1", "event2", "event3", "event4"}},
        {"image-guess-1", "image", "guess", {"question", "image"}, {"correctAnswer"}},
        {"image-abcd-2", "image", "text_abcd", {"question", "image"}, {"answers", "correctAnswer"}},
        {"image-tf-1", "image", "tf", {"question", "image"}, {"correctAnswer"}},
    };
    for (const Case& c : cases) {
        // Adds the uuid to each failure message inside the loop; without it the seven rounds would
        // look alike in the output.
        SCOPED_TRACE(c.uuid);
        const Question& q = ByUuid(c.uuid);
        EXPECT_EQ(q.type, c.type);
        EXPECT_EQ(q.answerType, c.answerType);
        EXPECT_EQ(Keys(q.properties), c.shown);
        EXPECT_EQ(Keys(q.answer.properties), c.answer);
    }
}

// Reads one value of each type back from the loaded test content: text, list of texts, integer and
// boolean.
TEST_F(ContentCatalogue, ValuesKeepTheirTypesFromTheFile) {
    const Question& abcd = ByUuid("text-abcd-2");
    EXPECT_EQ(abcd.category, "general-1");
    EXPECT_EQ(GetText(abcd.properties, "question"), "How many sides has a hexagon?");
    TextList answers = GetTextList(abcd.answer.properties, "answers");
    EXPECT_EQ(std::vector<std::string>(answers.begin(), answers.end()),
              (std::vector<std::string>{"Five", "Six", "Seven", "Eight"}));
    // The index counts from 0: 1 picks the second entry of the list above, "Six".
    EXPECT_EQ(GetInt(abcd.answer.properties, "correctAnswer"), 1);

    EXPECT_EQ(GetBool(ByUuid("text-tf-2").answer.properties, "correctAnswer"), false);
    EXPECT_EQ(GetInt(ByUuid("pick-earliest-2").answer.properties, "correctAnswer"), 1);
    EXPECT_EQ(GetText(ByUuid("arrange-events-2").answer.properties, "event4"), "The smartphone");
    const Question& guess = ByUuid("image-guess-2");
    EXPECT_EQ(GetText(guess.properties, "image"), "pictures/red-6x4.jpg");
    EXPECT_EQ(GetText(guess.answer.properties, "correctAnswer"), "Denmark");
    // A reader asking for another type gets none, not a converted value.
    EXPECT_EQ(GetInt(ByUuid("text-tf-1").answer.properties, "correctAnswer"), std::nullopt);
}

// The list of answers and the texts are held once, and copying a question copies only the way to
// them. Equal contents would not prove that, since a full copy has them too, so the test compares
// the data() pointers of the original and the copy.
TEST(ContentRecords, MultipleChoiceAnswersAreOneListSharedByEveryCopyOfTheQuestion) {
    std::deque<Question> into;
    ContentStore store;
    // The template argument selects the record type to parse. The file name opens no file here:
    // the JSON is passed in as text, and the name serves as the start of an error message.
    ASSERT_EQ(AppendQuestions<ImageTextABCDQuestionList>("imageTextAbcdQuestions.json", R"({"questions": [{
        "type": "image", "category": "c", "answerType": "text_abcd", "uuid": "u", "question": "q",
        "image": "i.jpg", "answer": {"answers": ["a", "b", "c", "d"], "correctAnswer": 3}}]})",
                                                          into, store),
              std::nullopt);
    ASSERT_EQ(into.size(), 1u);
    TextList loaded = GetTextList(into[0].answer.properties, "answers");
    ASSERT_EQ(loaded.size(), 4u);
    EXPECT_EQ(loaded[3], "d");
    const Question copy = into[0];
    EXPECT_EQ(GetTextList(copy.answer.properties, "answers").data(), loaded.data());
    EXPECT_EQ(GetText(copy.properties, "image")->data(), GetText(into[0].properties, "image")->data())
        << "a copy of a record shares its texts";
}

// Code that holds a pointer to a question or a view of its texts must be able to keep it while the
// catalogue is moved. The test notes three addresses, moves the catalogue, destroys the source and
// then compares both the addresses and the contents.
TEST(ContentRecords, MovingACatalogueKeepsEveryRecordAndText) {
    // Only the files that matter to the test. The category tree is as small as the loader accepts:
    // a top-level "general" with one level, which both questions name as their category.
    const std::map<std::string, std::string> files = {
        {"categories.json", R"({"categories": [{"id": "general", "name": "General", "categoryPointsNeeded": 0,
            "mixedPointsForAnswer": 0, "mixedPointsCategory": true, "categoryImage": "", "categoryColor": "",
            "categories": [{"id": "general-1", "name": "One", "categoryPointsNeeded": 0, "mixedPointsForAnswer": 1,
            "mixedPointsCategory": true, "categoryImage": "", "categoryColor": ""}]}]})"},
        {"textAbcdQuestions.json", R"({"questions": [{"type": "text", "category": "general-1", "answerType": "text_abcd",
            "uuid": "abcd", "question": "Which is a vowel?", "answer": {"answers": ["b", "e"], "correctAnswer": 1}}]})"},
        {"arrangeEventsQuestions.json", R"({"questions": [{"type": "text", "category": "general-1",
            "answerType": "arrange_events", "uuid": "arrange", "answer": {"event1": "one", "event2": "two",
            "event3": "three", "event4": "four"}}]})"}};
    auto read = [&](const std::string& name) -> std::optional<std::string> {
        auto it = files.find(name);
        // Each question file not in the map reads as a valid file with no entries, so the loader
        // finds all the files it asks for and the total stays at two questions.
        return it == files.end() ? std::string(R"({"questions": []})") : it->second;
    };
    auto loaded = std::make_unique<Catalogue>();
    ASSERT_EQ(LoadCatalogue(read, *loaded), std::nullopt);
    ASSERT_EQ(loaded->questions.size(), 2u);
    // Taken before the move. Question 0 is the multiple choice one, because its file is loaded
    // before the arrange-events file.
    const Question* first = &loaded->questions[0];
    const char* uuid = first->uuid.view().data();
    const std::string_view* answers = GetTextList(first->answer.properties, "answers").data();

    Catalogue moved = std::move(*loaded);
    // Destroying the source before the checks matters: if the moved catalogue still relied on
    // memory the old one owned, the reads below would touch freed storage.
    loaded.reset();  // whatever the old one held is gone
    ASSERT_EQ(moved.questions.size(), 2u);
    EXPECT_EQ(&moved.questions[0], first) << "records stay where they are";
    EXPECT_EQ(moved.questions[0].uuid.view().data(), uuid);
    EXPECT_EQ(moved.questions[0].uuid, "abcd");
    EXPECT_EQ(moved.questions[0].category, "general-1");
    TextList list = GetTextList(moved.questions[0].answer.properties, "answers");
    EXPECT_EQ(list.data(), answers);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), (std::vector<std::string>{"b", "e"}));
    EXPECT_EQ(GetText(moved.questions[1].answer.properties, "event4"), "four");
}

// Uses the two steps separately: ParseQuestionList fills a list of typed records, then
// MakeQuestion turns each record into the general Question. The pick-earliest kind suits this
// because it has no other shown key, so without an explanation its properties must be completely
// empty, not hold the key with an empty text.
TEST(ContentRecords, AnExplanationIsCarriedOnlyByTheEntriesThatHaveOne) {
    PickEarliestQuestionList list;
    ASSERT_EQ(ParseQuestionList("pickEarliestQuestions.json", R"({"questions": [
        {"type": "text", "category": "c", "answerType": "pick_earliest", "uuid": "with",
         "explanation": "Both happened in one century.", "answer": {"event1": "a", "event2": "b", "correctAnswer": 0}},
        {"type": "text", "category": "c", "answerType": "pick_earliest", "uuid": "without",
         "answer": {"event1": "a", "event2": "b", "correctAnswer": 1}}]})",
                                list),
              std::nullopt);
    ASSERT_EQ(list.questions.size(), 2u);
    Question with = MakeQuestion(std::move(list.questions[0]));
    Question without = MakeQuestion(std::move(list.questions[1]));
    EXPECT_EQ(GetText(with.properties, "explanation"), "Both happened in one century.");
    EXPECT_TRUE(without.properties.empty()) << "a question without one reads as it always did";
}

// Covers both forms of the search, the one on the manager and the static one over a given list.
// They must return the same pointer for each id, including null for a top-level or unknown id.
TEST_F(ContentCatalogue, GetParentCategoryFindsTheCategoryWhoseChildrenHoldTheId) {
    struct Case {
        const char* id;
        const char* parent;  // nullptr: none
    };
    const Case cases[] = {
        {"general-1", "general"},  // a level with no "categories" key
        {"general-2", "general"},  // a level with an empty list
        {"history-1", "history"},
        {"general", nullptr},  // top level
        {"history", nullptr},
        {"twin", "history-1"},  // two levels down, found before the later "twin" beside history-1
        {"nowhere", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Category wanted;
        // Only the id is filled in, so the lookup has to work from the id alone and not from the
        // other fields.
        wanted.id = c.id;
        const Category* parent = manager->GetParentCategory(wanted);
        // Null is turned into a readable word on both sides, which avoids building a string from a
        // null pointer and gives a clear message on failure.
        EXPECT_EQ(parent ? parent->id : "(none)", c.parent ? c.parent : "(none)");
        EXPECT_EQ(GameDataManager::GetParentCategory(wanted, manager->categories), parent);
    }
}

// Builds a category for the search tests. Passing listed as true with no children stands for an
// empty "categories" list, and the default stands for a missing key; a node with children counts
// as listed either way.
Category Node(std::string id, std::vector<Category> children = {}, bool listed = false) {
    Category c;
    c.id = std::move(id);
    // Must come before the next line, which moves children away and would leave nothing to test
    // for emptiness.
    c.categoriesPresent = listed || !children.empty();
    c.categories = std::move(children);
    return c;
}

TEST(CategorySearch, AChildWithAListMakesTheParentSearchLookDeeperBeforeItsLaterSiblings) {
    // top: [a: [empty (listed, empty), t, b: [t]]]. The listed child sends the search below its
    // siblings first, so the deeper "t" under b wins over the direct child "t".
    const std::vector<Category> listed = {
        Node("top", {Node("a", {Node("empty", {}, true), Node("t"), Node("b", {Node("t")})})})};
    // The search starts from the children of "top", so "a" is the first node whose children are
    // examined.
    const Category* parent = GameDataManager::GetParentCategory(Node("t"), listed[0].categories);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->id, "b");

    // Without a "categories" key on the first child, the direct child is met first.
    const std::vector<Category> absent = {
        Node("top", {Node("a", {Node("empty"), Node("t"), Node("b", {Node("t")})})})};
    // The same tree except that "empty" is not marked as listed. That single flag changes the
    // answer from "b" to "a", so code that builds or copies categories has to keep it.
    parent = GameDataManager::GetParentCategory(Node("t"), absent[0].categories);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->id, "a");
}

// The search returns a pointer into the manager's own tree, not a copy, as the address comparison
// shows. With duplicate ids the first in depth-first order wins, even if a later one lies nearer
// the top.
TEST_F(ContentCatalogue, GetCategorySearchesDepthFirstInFileOrder) {
    const Category* level = manager->GetCategory("general-3");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name, "Expert");
    EXPECT_EQ(level, &manager->categories[0].categories[2]);

    // Two categories named "twin": the one two levels down under history-1 comes first.
    const Category* twin = manager->GetCategory("twin");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->name, "Rome");

    EXPECT_EQ(manager->GetCategory("nowhere"), nullptr);
    EXPECT_EQ(manager->GetCategory("General"), nullptr);  // ids match case-sensitively
    // Over a given list: only that list and below.
    EXPECT_EQ(GameDataManager::GetCategory("history-1", manager->categories[0].categories), nullptr);
    // The second top-level category holds both twins, so searching only below it has to find the
    // same object as the search over the whole tree.
    EXPECT_EQ(GameDataManager::GetCategory("twin", manager->categories[1].categories), twin);
}

TEST_F(ContentCatalogue, CategoryFieldsAndLeavesComeFromTheFile) {
    const Category* beginner = manager->GetCategory("general-1");
    const Category* amateur = manager->GetCategory("general-2");
    ASSERT_NE(beginner, nullptr);
    ASSERT_NE(amateur, nullptr);
    // Absent key and empty list are both leaves; only the second counts as a listed child.
    EXPECT_TRUE(beginner->categories.empty());
    EXPECT_FALSE(beginner->categoriesPresent);
    EXPECT_TRUE(amateur->categories.empty());
    EXPECT_TRUE(amateur->categoriesPresent);
    // Neither search finds anything below a leaf.
    Category anyId;
    anyId.id = "general-1";
    // "general-1" is itself in the list passed in, yet the result is null: an entry of the
    // starting list has no parent within the search, and neither leaf has children to match.
    EXPECT_EQ(GameDataManager::GetParentCategory(anyId, {*beginner, *amateur}), nullptr);

    EXPECT_EQ(amateur->name, "Amateur");
    EXPECT_EQ(amateur->categoryPointsNeeded, 10);
    EXPECT_EQ(amateur->mixedPointsForAnswer, 2);
    EXPECT_TRUE(amateur->mixedPointsCategory);
    EXPECT_EQ(amateur->categoryColor, "#004C73");
    EXPECT_EQ(manager->categories[0].categoryImage, "category-images/general");
}

// Appending is all or nothing. The first entry of the text is valid and the second is not, so a
// parser that added records as it went would leave one behind.
TEST(ContentRecords, AFileThatFailsPartWayAddsNothing) {
    // Starts with one blank question, so the test can tell "nothing added" (size 1) from "list
    // cleared" (size 0).
    std::deque<Question> into(1);
    ContentStore store;
    std::string text = R"({"questions": [
        {"type": "text", "category": "c", "answerType": "tf", "uuid": "a", "q\u0075estion": "q\u00e9\"", "answer": {"correctAnswer": true}},
        {"type": "text", "category": "c", "answerType": "tf", "uuid": "b", "question": "q", "answer": {"correctAnswer": 1}}]})";
    EXPECT_EQ(AppendQuestions<TextTrueFalseQuestionList>("textTrueFalseQuestions.json", text, into, store),
              R"(textTrueFalseQuestions.json: entry 1: "correctAnswer" must be true or false)");
    EXPECT_EQ(into.size(), 1u);

    // Repairs the second entry by replacing the last 1 before the closing braces with false. The
    // same text then loads fully, giving 1 + 2 = 3 questions, with the new ones at positions 1 and
    // 2.
    text.replace(text.rfind("1}}"), 1, "false");
    ASSERT_EQ(AppendQuestions<TextTrueFalseQuestionList>("textTrueFalseQuestions.json", text, into, store), std::nullopt);
    ASSERT_EQ(into.size(), 3u);
    EXPECT_EQ(GetText(into[1].properties, "question"), "q\xc3\xa9\"") << "escapes, in keys too, are read as the text they stand for";
    EXPECT_EQ(GetBool(into[2].answer.properties, "correctAnswer"), false);
}

TEST(ContentRecords, FilesSharingOneParserReadAsEachAlone) {
    // One load's files share a parser; a file that failed, part way or at once, leaves nothing
    // behind for the next one.
    const std::string good = R"({"questions": [
        {"type": "text", "category": "c", "answerType": "tf", "uuid": "a", "question": "First?", "answer": {"correctAnswer": true}},
        {"type": "text", "category": "c", "answerType": "tf", "uuid": "b", "question": "Second?", "answer": {"correctAnswer": false}}]})";
    const std::string partWay = R"({"questions": [
        {"type": "text", "category": "c", "answerType": "tf", "uuid": "x", "question": "Kept?", "answer": {"correctAnswer": true}},
        {"type": "text", "category": "c", "answerType": "tf", "uuid": "y", "question": "q", "answer": {"correctAnswer": 1}}]})";
    // Far larger than the other texts but with no entries, so the short file after it is read once
    // a much bigger one has gone through.
    const std::string longer = R"({"questions": [)" + std::string(100000, ' ') + R"(]})";
    // It is not passed to the calls below, so it has to stay alive while they run.
    SharedContentParser shared;
    std::deque<Question> into;
    ContentStore store;
    EXPECT_EQ(AppendQuestions<TextTrueFalseQuestionList>("textTrueFalseQuestions.json", R"({"questions": [)", into, store),
              "textTrueFalseQuestions.json: not valid JSON: JSON document ended early in the middle of an object or array.");
    EXPECT_EQ(AppendQuestions<TextTrueFalseQuestionList>("textTrueFalseQuestions.json", partWay, into, store),
              R"(textTrueFalseQuestions.json: entry 1: "correctAnswer" must be true or false)");
    ASSERT_EQ(AppendQuestions<TextTrueFalseQuestionList>("textTrueFalseQuestions.json", longer, into, store), std::nullopt);
    ASSERT_EQ(AppendQuestions<TextTrueFalseQuestionList>("textTrueFalseQuestions.json", good, into, store), std::nullopt);
    // Two failed files and an empty one add nothing, so only the two questions of the last file
    // are there. "Kept?", the valid first entry of the failed file, must not be among them.
    ASSERT_EQ(into.size(), 2u);
    EXPECT_EQ(into[0].uuid, "a");
    EXPECT_EQ(GetText(into[1].properties, "question"), "Second?");
    EXPECT_EQ(GetBool(into[1].answer.properties, "correctAnswer"), false);
}

TEST(ContentRecords, AnEscapeAnywhereInATextIsReadAsWhatItStandsFor) {
    // Texts of every length up to three words, with an escape at each place in them and with
    // none: plain ones are taken as they stand, and no escape may be taken for plain text. A
    // backslash follows soon after in the file, where a reader looking past the text would see it.
    for (size_t length = 0; length <= 24; ++length) {
        // When at equals length no escape is written, so each length is also tried as plain text.
        // That makes length + 1 variants per length, 325 in all.
        for (size_t at = 0; at <= length; ++at) {
            std::string written = "Q" + std::string(length, 'a'), meant = written;
            if (at < length) {
                // The leading "Q" shifts the position by one. For length 3 and at 1, "Qaaa"
                // becomes Qa\na in the file, with the escape as two characters, and "Qa", a line
                // break and "a" in the expected text.
                written.replace(1 + at, 1, "\\n");
                meant[1 + at] = '\n';
            }
            // The "image" value after the question supplies the nearby backslash. This kind does
            // not use that key, and the file must still load with it.
            std::string text = R"({"questions": [{"type": "text", "category": "c", "answerType": "tf", "uuid": "a", "question": ")" +
                               written + R"(", "answer": {"correctAnswer": true}, "image": "\\"}]})";
            std::deque<Question> into;
            ContentStore store;
            ASSERT_EQ(AppendQuestions<TextTrueFalseQuestionList>("textTrueFalseQuestions.json", text, into, store),
                      std::nullopt);
            ASSERT_EQ(into.size(), 1u);
            EXPECT_EQ(GetText(into[0].properties, "question"), meant) << written;
        }
    }
}

}  // namespace
}  // namespace trivium
