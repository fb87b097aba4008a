// The checks an editor would make across the whole content: the same fact asked twice, an answer
// that another question gives away before the player meets it, and levels too small or too
// uniform for four rounds. They read the loaded questions only; they do not judge the facts.
#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace trivium::content_check {

// One question as the editorial checks see it.
struct EditorialQuestion {
    std::string where;     // "file: entry N (\"uuid\")", as other reports name it
    std::string uuid, kindKey;  // kindKey: type + "/" + answerType
    std::string top;       // the top-level category
    int level = 0;         // 1 for a category's first level, and so on
    bool picture = false;
    std::string image, question, explanation;
    std::vector<std::string> events;
    std::string answer;    // the correct answer as text; for true/false "true" or "false"
    bool hasAnswerText = false;  // a multiple-choice or typed answer
};

// Accepted giveaways: (question, giver) pairs, each read with its reason.
struct AllowList {
    std::set<std::pair<std::string, std::string>> giveaways;
    std::set<std::pair<std::string, std::string>> used;  // filled by the check, to report stale entries
};

// Reads {"giveaways": [{"question": uuid, "by": uuid, "reason": text}, ...]}; an entry without a
// reason is a problem. A missing path gives an empty list.
std::vector<std::string> LoadAllowList(const std::string& path, AllowList& into);

std::vector<std::string> SameFactTwice(const std::vector<EditorialQuestion>& questions);
std::vector<std::string> Giveaways(const std::vector<EditorialQuestion>& questions, AllowList& allow);
// levelKinds: level id -> (count, kinds); the rule: at least minQuestions and minKinds.
std::vector<std::string> LevelShapes(const std::vector<std::pair<std::string, std::pair<size_t, size_t>>>& levels,
                                     size_t minQuestions, size_t minKinds);

}  // namespace trivium::content_check
