/*
 * Checks that start-up stops on broken content with exactly one message, and that such a stop
 * leaves the player's progress file alone. Each case copies the good test content into a temporary
 * folder, damages one file, starts a DataHost on the copy and compares the fatal errors it
 * collected. The damage is either bad content, taken from a table of texts and expected messages,
 * or a path that is not an ordinary file inside the folder. The messages are compared in full, so
 * changing the wording of one means changing its case here.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_access.h"
#include "game/data/game_data_manager.h"
#include "tests/game/data/data_host.h"

namespace trivium {
namespace {

using namespace testing_data;

// One broken file in an otherwise good copy of the test content.
struct BrokenContent {
    // Name inside the content folder; the file is rewritten or removed there.
    const char* file;
    std::optional<std::string> text;  // none: the file is missing
    std::string message;               // what start-up stops with
};

// The category fields other than id, name and children, without braces or a comma at either end,
// so the cases add those around it. As it is a plain pointer, an expression that joins it to a
// literal has to begin with a std::string.
const char* kCategory = R"("categoryPointsNeeded": 0, "mixedPointsForAnswer": 1, "mixedPointsCategory": true,
                           "categoryImage": "", "categoryColor": "#009030")";

// Wraps the given fields in the opening of a valid multiple-choice record with uuid "u". Some
// cases put this record into the picture files, where its type does not belong. They still expect
// the message about the bad field, because missing or mistyped fields are reported before
// "answerType" is compared with the file.
std::string Entry(const std::string& fields) {
    return R"({"type": "text", "category": "general-1", "answerType": "text_abcd", "uuid": "u", )" + fields + "}";
}

// The messages come in two forms. A fault found while reading a record names only its position, as
// in "entry 0:", while a rule applied to a complete record adds the uuid, as in "entry 0 ("u"):".
// Positions count from 0, so a fault in the second record says "entry 1". Nested categories give
// the whole path: "entry 0, child 0, child 0" is "c" inside "b" inside "a".
std::vector<BrokenContent> Cases() {
    // The number cases mark the edges of an integer. 3000000000 is above 2147483647, the largest
    // 32-bit int, and 18446744073709551615 fits only an unsigned 64-bit value; both are "too
    // large". 1.5 and 1e0 are refused for how they are written, although 1e0 equals 1. -1 is a
    // proper integer and passes the reading step, but then fails the rule that the index must lie
    // within the answers, 0 to 1 for two of them.
    return {
        {"categories.json", std::nullopt, "categories.json: the file is missing or cannot be read"},
        {"imageTrueFalseQuestions.json", std::nullopt, "imageTrueFalseQuestions.json: the file is missing or cannot be read"},
        {"textAbcdQuestions.json", R"({"questions": [)",
         "textAbcdQuestions.json: not valid JSON: JSON document ended early in the middle of an object or array."},
        {"pickEarliestQuestions.json", R"({"entries": []})", R"(pickEarliestQuestions.json: "questions" is missing)"},
        {"categories.json", R"({"categories": [1e999]})",
         "categories.json: not valid JSON: Problem while parsing a number"},
        {"arrangeEventsQuestions.json", R"([])", "arrangeEventsQuestions.json: must hold one JSON object"},
        {"imageGuessQuestions.json", R"({"questions": ["just a text"]})",
         "imageGuessQuestions.json: entry 0: must be an object"},
        {"textTrueFalseQuestions.json",
         R"({"questions": [{"type": "text", "category": "c", "answerType": "tf", "uuid": "a", "question": "q",
                            "answer": {"correctAnswer": true}},
                           {"type": "text", "category": "c", "answerType": "tf", "question": "q",
                            "answer": {"correctAnswer": true}}]})",
         R"(textTrueFalseQuestions.json: entry 1: "uuid" is missing)"},
        {"textAbcdQuestions.json",
         "{\"questions\": [" + Entry(R"("question": "q", "answer": {"answers": ["a", "b"], "correctAnswer": "1"})") + "]}",
         R"(textAbcdQuestions.json: entry 0: "correctAnswer" must be an integer)"},
        {"textAbcdQuestions.json",
         "{\"questions\": [" + Entry(R"("question": "q", "answer": {"answers": ["a", "b"], "correctAnswer": 1.5})") + "]}",
         R"(textAbcdQuestions.json: entry 0: "correctAnswer" must be an integer)"},
        {"textAbcdQuestions.json",
         "{\"questions\": [" + Entry(R"("question": "q", "answer": {"answers": ["a", 2], "correctAnswer": 1})") + "]}",
         R"(textAbcdQuestions.json: entry 0: "answers" must be a list of strings (item 1 is not))"},
        {"textAbcdQuestions.json", "{\"questions\": [" + Entry(R"("question": 7, "answer": {})") + "]}",
         R"(textAbcdQuestions.json: entry 0: "question" must be a string)"},
        {"textAbcdQuestions.json",
         "{\"questions\": [" +
             Entry(R"("question": "q", "explanation": ["a", "b"], "answer": {"answers": ["a", "b"], "correctAnswer": 1})") +
             "]}",
         R"(textAbcdQuestions.json: entry 0: "explanation" must be a string)"},
        {"imageTextAbcdQuestions.json", "{\"questions\": [" + Entry(R"("question": "q", "image": "i.jpg")") + "]}",
         R"(imageTextAbcdQuestions.json: entry 0: "answer" is missing)"},
        {"imageTrueFalseQuestions.json",
         "{\"questions\": [" + Entry(R"("question": "q", "image": "i.jpg", "answer": {"correctAnswer": 1})") + "]}",
         R"(imageTrueFalseQuestions.json: entry 0: "correctAnswer" must be true or false)"},
        {"categories.json",
         std::string(R"({"categories": [{"id": "a", "name": "A", )") + kCategory +
             R"(, "categories": [{"id": "b", "name": "B", )" + kCategory +
             R"(, "categories": [{"id": "c", "name": "C", "categoryPointsNeeded": "5", "mixedPointsForAnswer": 1,
                 "mixedPointsCategory": true, "categoryImage": "", "categoryColor": ""}]}]}]})",
         R"(categories.json: entry 0, child 0, child 0: "categoryPointsNeeded" must be an integer)"},
        {"categories.json",
         std::string(R"({"categories": [{"id": "a", "name": "A", )") + kCategory + R"(, "categories": {}}]})",
         R"(categories.json: entry 0: "categories" must be a list)"},
        {"categories.json", std::string(R"({"categories": [{"id": "a", )") + kCategory + "}]}",
         R"(categories.json: entry 0: "name" is missing)"},
        // Whatever order the file writes its keys in, the first fault named is the same.
        {"textAbcdQuestions.json",
         R"({"questions": [{"answer": {"correctAnswer": "x", "answers": 5}, "question": 7, "type": "text",
                            "category": "c", "answerType": "text_abcd"}]})",
         R"(textAbcdQuestions.json: entry 0: "uuid" is missing)"},
        {"textAbcdQuestions.json",
         "{\"questions\": [" + Entry(R"("answer": {"correctAnswer": 1, "answers": ["a", "b"]}, "question": 7)") + "]}",
         R"(textAbcdQuestions.json: entry 0: "question" must be a string)"},
        {"textAbcdQuestions.json",
         "{\"questions\": [" + Entry(R"("question": "q", "answer": {"answers": ["a", "b"], "correctAnswer": 3000000000})") + "]}",
         R"(textAbcdQuestions.json: entry 0: "correctAnswer" is too large for an integer)"},
        {"textAbcdQuestions.json",
         "{\"questions\": [" + Entry(R"("question": "q", "answer": {"answers": ["a", "b"], "correctAnswer": 18446744073709551615})") + "]}",
         R"(textAbcdQuestions.json: entry 0: "correctAnswer" is too large for an integer)"},
        {"textAbcdQuestions.json",
         "{\"questions\": [" + Entry(R"("question": "q", "answer": {"answers": ["a", "b"], "correctAnswer": 1e0})") + "]}",
         R"(textAbcdQuestions.json: entry 0: "correctAnswer" must be an integer)"},
        {"textAbcdQuestions.json",
         "{\"questions\": [" + Entry(R"("question": "q", "answer": {"answers": ["a", "b"], "correctAnswer": -1})") + "]}",
         R"(textAbcdQuestions.json: entry 0 ("u"): "correctAnswer" -1 is not the index of one of the 2 answers (0 to 1))"},
        {"textTrueFalseQuestions.json",
         R"({"questions": [{"type": "text", "category": "c", "answerType": "tf", "uuid": "a", "question": "q",
                            "answer": {"correctAnswer": null}}]})",
         R"(textTrueFalseQuestions.json: entry 0: "correctAnswer" must be true or false)"},
        // A repeated key: its last value counts.
        {"pickEarliestQuestions.json",
         R"({"questions": [{"type": "text", "category": "c", "answerType": "pick_earliest", "uuid": 5, "uuid": "p",
                            "answer": {"event1": "a", "event2": 2, "correctAnswer": 0}}]})",
         R"(pickEarliestQuestions.json: entry 0: "event2" must be a string)"},
        // A key that only starts like a known one is not that key.
        {"textTrueFalseQuestions.json",
         R"({"questions": [{"type": "text", "category": "c", "answerType": "tf", "uuids": "a", "question": "q",
                            "answer": {"correctAnswer": true}}]})",
         R"(textTrueFalseQuestions.json: entry 0: "uuid" is missing)"},
        {"imageTextAbcdQuestions.json",
         "{\"questions\": [" + Entry(R"("question": "q", "image": "i.jpg", "answe": {}, "answerX": {})") + "]}",
         R"(imageTextAbcdQuestions.json: entry 0: "answer" is missing)"},
        {"pickEarliestQuestions.json",
         R"({"questions": [{"type": "text", "category": "c", "answerType": "pick_earliest", "uuid": "p",
                            "answer": {"event1": "a", "event": "b", "event22": "b", "correctAnswer": 0}}]})",
         R"(pickEarliestQuestions.json: entry 0: "event2" is missing)"},
        {"textTrueFalseQuestions.json", R"({"questions": []} {"questions": []})",
         "textTrueFalseQuestions.json: not valid JSON: Unexpected trailing content in the JSON input."},
        // What the shared rules refuse stops the start as well, instead of an empty round or a
        // PLAY button that opens nothing.
        {"textAbcdQuestions.json",
         "{\"questions\": [" + Entry(R"("question": "q", "answer": {"answers": ["a"], "correctAnswer": 0})") + "]}",
         R"(textAbcdQuestions.json: entry 0 ("u"): "answers" holds 1 answer; a question needs at least 2)"},
        {"arrangeEventsQuestions.json",
         R"({"questions": [{"type": "text", "category": "c", "answerType": "order", "uuid": "o",
                            "answer": {"event1": "a", "event2": "b", "event3": "c", "event4": "d"}}]})",
         R"(arrangeEventsQuestions.json: entry 0 ("o"): "answerType" "order" must be "arrange_events" in this file)"},
        {"imageGuessQuestions.json",
         R"({"questions": [{"type": "image", "category": "c", "answerType": "guess", "uuid": "g", "question": "q",
                            "image": "i.jpg", "answer": {"correctAnswer": "    "}}]})",
         R"(imageGuessQuestions.json: entry 0 ("g"): "correctAnswer" has no letters to type; give the name)"},
        {"categories.json", R"({"categories": []})",
         R"(categories.json: no top-level category "general"; PLAY opens its levels, so add it with at least one level)"},
        {"categories.json", std::string(R"({"categories": [{"id": "general", "name": "G", )") + kCategory + R"(, "categories": []}]})",
         R"(categories.json: the top-level category "general" has no levels; PLAY opens its levels, so give it at least one)"},
    };
}

// Runs the whole start-up for each case instead of calling the parser, so it also covers the
// missing files and the rules that span a complete catalogue, such as the "general" category
// having a level.
TEST(ContentErrors, StartUpStopsWithOneMessageNamingFileEntryAndKey) {
    for (const BrokenContent& c : Cases()) {
        SCOPED_TRACE(c.message);
        // Created inside the loop, so each case starts from a fresh good copy and the damage of
        // one case cannot cause the message of another.
        TempFolder assets;
        std::filesystem::copy(kFixtureContent, assets.path + "/content", std::filesystem::copy_options::recursive);
        std::string file = assets.path + "/content/" + c.file;
        // An empty optional means the file itself must be gone, which is a different case from a
        // file with no text in it.
        if (c.text)
            WriteBytes(file, *c.text);
        else
            std::filesystem::remove(file);

        DataHost host(assets.path);
        GameDataManager* manager = host.Start();
        // Start returns a manager even when the content is refused, so this says nothing about
        // success; the list of fatal errors does.
        ASSERT_NE(manager, nullptr);
        // Comparing with a list of one fails on a second message too, so start-up has to stop at
        // the first fault and not go on to report later ones.
        EXPECT_EQ(host.fatalErrors(), std::vector<std::string>{c.message});
        // Start-up went no further: the progress file is neither read nor written.
        EXPECT_FALSE(std::filesystem::exists(host.UserDataPath()));
    }
}

// Covers paths that cannot simply be opened and read to the end. A FIFO could block the start and
// /dev/zero has no end, so they have to be refused before an ordinary read.
TEST(ContentErrors, AContentFileThatIsNoRegularFileOrTooLargeStopsTheStartNamingIt) {
    struct Case {
        const char* file;
        // Puts the unusual file at the given path. An ASSERT inside one of these functions ends
        // only that function, not the test that called it.
        std::function<void(const std::string& path)> make;
        std::string message;
    };
    // Declared outside the loop because the last case links to a file in this folder, which must
    // still exist when that case runs.
    TempFolder elsewhere;
    // The linked file is a byte copy of the good categories file, so the refusal can only come
    // from where the link leads and not from its content.
    WriteBytes(elsewhere.path + "/categories.json", ReadBytes(kFixtureContent + "/categories.json"));
    // The oversized file is grown to one byte more than the limit, the smallest size that must be
    // refused. Both links are refused with the same message, whether they point to a device or to
    // an ordinary, valid file.
    const Case cases[] = {
        // A FIFO with no writer: reading it the ordinary way waits forever.
        {"textAbcdQuestions.json", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "textAbcdQuestions.json: the file is not a regular file"},
        {"imageGuessQuestions.json", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "imageGuessQuestions.json: the file leads outside its folder through a link"},
        {"pickEarliestQuestions.json",
         [](const std::string& p) { std::filesystem::resize_file(p, engine::kMaxContentFileBytes + 1); },
         "pickEarliestQuestions.json: the file is larger than 16 MiB"},
        {"categories.json",
         [&](const std::string& p) { std::filesystem::create_symlink(elsewhere.path + "/categories.json", p); },
         "categories.json: the file leads outside its folder through a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempFolder assets;
        std::filesystem::copy(kFixtureContent, assets.path + "/content", std::filesystem::copy_options::recursive);
        std::string file = assets.path + "/content/" + c.file;
        // mkfifo and create_symlink fail if the path already exists, so the good file goes first.
        // The size case is the exception, since resize_file needs an existing file to grow.
        if (std::string(c.file) != "pickEarliestQuestions.json") std::filesystem::remove(file);
        c.make(file);
        DataHost host(assets.path);
        ASSERT_NE(host.Start(), nullptr);
        EXPECT_EQ(host.fatalErrors(), std::vector<std::string>{c.message});
    }
}

// If start-up stops before the progress is read, the manager has none of the player's data. Saving
// at that point would replace the real progress with blank values, so SaveUserData must refuse,
// return false and log that it did.
TEST(ContentErrors, AStopBeforeTheProgressIsLoadedNeverOverwritesTheProgressFile) {
    TempFolder assets;
    std::filesystem::copy(kFixtureContent, assets.path + "/content", std::filesystem::copy_options::recursive);
    // Any content fault would do; a missing file is the simplest way to stop the start before the
    // progress is loaded.
    std::filesystem::remove(assets.path + "/content/categories.json");
    DataHost host(assets.path);
    // The text does not need to be a valid progress file, because it must not be read or changed;
    // the test only compares its bytes.
    const std::string stored = "progress the player would lose";
    // Written before Start, so the file is already there during the stopped start-up as well as
    // during the save attempt.
    WriteBytes(host.UserDataPath(), stored);

    GameDataManager* manager = host.Start();
    // Only the number of messages is checked, as the wording for a missing file is covered by the
    // table of cases.
    ASSERT_EQ(host.fatalErrors().size(), 1u);
    EXPECT_FALSE(manager->SaveUserData());
    EXPECT_EQ(ReadBytes(host.UserDataPath()), stored);
    EXPECT_TRUE(engine::Log::Contains("progress not saved"));
}

}  // namespace
}  // namespace trivium
