// The editor's checks on small sets of questions, each showing one slip: a statement asked twice,
// a picture asked for the same answer twice, an answer given away before it is asked, and levels
// too small or too uniform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/content_check/editorial_check.h"

using namespace trivium::content_check;

namespace {

// Every question gets the same top-level category, so tests vary only level and wording. The file
// and entry in where are the same for all of them too; only the uuid tells two questions apart in
// a message.
EditorialQuestion Text(std::string uuid, int level, std::string question, std::string answer = "",
                       std::string explanation = "") {
    EditorialQuestion q;
    q.where = "textAbcdQuestions.json: entry 0 (\"" + uuid + "\")";
    q.uuid = uuid;
    q.kindKey = "text/text_abcd";
    q.top = "history";
    q.level = level;
    q.question = question;
    q.explanation = explanation;
    q.answer = answer;
    // Leaving out the answer makes a plain statement, with nothing that another question could
    // give away.
    q.hasAnswerText = !answer.empty();
    return q;
}

EditorialQuestion Picture(std::string uuid, std::string kindKey, std::string image, std::string question,
                          std::string answer, bool hasAnswerText) {
    EditorialQuestion q = Text(uuid, 1, question, answer);
    q.kindKey = kindKey;
    q.picture = true;
    q.image = image;
    // Set by the caller because Text would take any non-empty answer for real text, while the
    // "true" or "false" of a judged statement names nothing.
    q.hasAnswerText = hasAnswerText;
    return q;
}

std::string Listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out.empty() ? "\n  (none)" : out;
}

}  // namespace

TEST(SameFactTwiceTest, ARepeatedStatementIsFoundWordForWordOrNearly) {
    struct Case {
        const char* other;
        bool repeat;
    };
    // In turn: identical, different only in case and punctuation, one word added, and then one
    // telling word swapped at the end or at the start. A swapped word makes a different fact,
    // although most of the sentence is shared.
    for (const Case& c : {Case{"Bamboo is a kind of grass.", true}, Case{"bamboo is a kind of grass!", true},
                          Case{"Bamboo is a kind of tall grass.", true}, Case{"Bamboo is a kind of tree.", false},
                          Case{"Rice is a kind of grass.", false}}) {
        std::vector<std::string> problems =
            SameFactTwice({Text("ttf-8", 2, "Bamboo is a kind of grass."), Text("ttf-62", 7, c.other)});
        EXPECT_EQ(problems.size(), c.repeat ? 1u : 0u) << c.other << Listed(problems);
        // EXPECT_EQ does not stop the test, so the list may still be empty here and must not be
        // indexed.
        if (c.repeat && !problems.empty()) {
            EXPECT_NE(problems[0].find("(\"ttf-62\")"), std::string::npos) << problems[0];
            EXPECT_NE(problems[0].find("(\"ttf-8\")"), std::string::npos) << problems[0];
        }
    }
}

TEST(SameFactTwiceTest, APictureAskedForTheSameAnswerTwiceIsFoundButNotOneThatAsksSomethingElse) {
    EditorialQuestion guess = Picture("guess-32", "image/guess", "flags/in.jpg", "Which country's flag is this?", "India", true);
    // Its answer is only "true", so the match with the guess question has to come from India being
    // named in the statement.
    EditorialQuestion judged = Picture("itf-3", "image/tf", "flags/in.jpg", "This is the flag of India.", "true", false);
    EditorialQuestion capital = Picture("iabcd-9", "image/text_abcd", "flags/in.jpg", "What is the capital of this country?", "New Delhi", true);
    // Repeats the judged statement word for word, but about another picture, so it must not count
    // as a repeat.
    EditorialQuestion elsewhere = Picture("itf-4", "image/tf", "flags/pk.jpg", "This is the flag of India.", "false", false);
    std::vector<std::string> problems = SameFactTwice({guess, judged, capital, elsewhere});
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    // The answer appears in lower case although the question spells it "India".
    EXPECT_NE(problems[0].find("\"flags/in.jpg\" is asked for \"india\" again"), std::string::npos) << problems[0];
}

TEST(GiveawayTest, AnAnswerNamedEarlierOnTheSameTopicIsReportedAndAnAcceptedOneIsNot) {
    // Sits at level 5, so the cases at levels 2 and 5 can spoil it, while the one at level 6 comes
    // too late to do so.
    EditorialQuestion asked = Text("tabcd-135", 5, "Which Ottoman sultan captured Constantinople?", "Mehmed II");
    struct Case {
        const char* label;
        EditorialQuestion other;
        bool giveaway;
    };
    std::vector<Case> cases = {
        {"lower level, same topic", Text("ttf-47", 2, "The Ottomans captured Constantinople in 1453.", "", "Sultan Mehmed II took the city."), true},
        {"same level", Text("ttf-47", 5, "The Ottomans captured Constantinople in 1453.", "", "Sultan Mehmed II took the city."), true},
        {"higher level", Text("ttf-47", 6, "The Ottomans captured Constantinople in 1453.", "", "Sultan Mehmed II took the city."), false},
        {"another topic", Text("ttf-48", 1, "Mehmed II was a patron of painters.", "", ""), false},
        {"not named", Text("ttf-49", 1, "The Ottomans captured Constantinople in 1453.", "", "The city became Istanbul."), false},
    };
    for (const Case& c : cases) {
        // Giveaways records the entries it uses in the list passed to it, so each case starts with
        // an empty one.
        AllowList none;
        std::vector<std::string> problems = Giveaways({asked, c.other}, none);
        EXPECT_EQ(problems.size(), c.giveaway ? 1u : 0u) << c.label << Listed(problems);
        if (c.giveaway && !problems.empty()) {
            EXPECT_NE(problems[0].find("the answer \"Mehmed II\" is given away by textAbcdQuestions.json: entry 0 (\"" +
                                       c.other.uuid + "\")"), std::string::npos) << problems[0];
        }
    }
    AllowList accepted;
    // The order within the pair matters: first the question whose answer is given away, then the
    // one that gives it away.
    accepted.giveaways.insert({"tabcd-135", "ttf-47"});
    EXPECT_TRUE(Giveaways({asked, cases[0].other}, accepted).empty());
    // The accepted pair is noted as used as well as being kept out of the report.
    EXPECT_EQ(accepted.used.size(), 1u);
}

TEST(GiveawayTest, ANumberIsFoundAsDigitsOrAsAWordButNotInsideALargerNumber) {
    EditorialQuestion asked = Text("iabcd-60", 4, "How many time zones does Russia span?", "11");
    AllowList none;
    EXPECT_EQ(Giveaways({asked, Text("tabcd-67", 1, "Which is the largest country?", "", "Russia spans eleven time zones.")}, none).size(), 1u);
    EXPECT_EQ(Giveaways({asked, Text("tabcd-68", 1, "Which is the largest country?", "", "Russia spans 11 time zones.")}, none).size(), 1u);
    // Shares its topic words with the question just as the two above do; only the digits after the
    // comma keep 11 from matching.
    EXPECT_TRUE(Giveaways({asked, Text("tabcd-69", 1, "Which is the largest country?", "", "Russia spans 11,000 km of time zones.")}, none).empty());
}

TEST(LevelShapeTest, ALevelUnderFourRoundsOrFiveKindsIsReported) {
    // Each level maps to its number of questions and its number of kinds. The first sits exactly
    // on both limits, 32 and 5, and passes; each of the others misses one limit by one while
    // clearing the other.
    std::vector<std::string> problems = LevelShapes({{"history-6", {32, 5}}, {"history-7", {31, 6}}, {"history-8", {40, 4}}}, 32, 5);
    ASSERT_EQ(problems.size(), 2u) << Listed(problems);
    EXPECT_NE(problems[0].find("level \"history-7\" has 31 questions; four rounds without a repeat need 32"), std::string::npos);
    EXPECT_NE(problems[1].find("level \"history-8\" has 4 kinds of question; a level needs at least 5"), std::string::npos);
}
