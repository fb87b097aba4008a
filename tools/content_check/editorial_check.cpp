/*
 * Finds editorial faults that the structure of the files cannot show: a fact asked twice, an
 * answer given away by another question's text, and levels with too few questions or kinds. The
 * checks work on plain EditorialQuestion records and return messages in the order found, without
 * stopping at the first. Texts are compared as words, through a few helpers that lower the case,
 * split and match. Giveaways also takes the AllowList that LoadAllowList fills, passes over the
 * accepted pairs and notes which ones it met, so the list must be loaded first.
 */
#include "tools/content_check/editorial_check.h"

#include <simdjson.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace trivium::content_check {
namespace {

// Works byte by byte; the cast is needed because tolower is undefined for negative char values,
// which the bytes of UTF-8 letters can be.
std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Bytes from 0x80 up belong to UTF-8 sequences. Counting them as part of a word keeps a name with
// accented letters in one piece.
bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80; }

// The added space ends the last word, which would otherwise be lost. "It's 1969." gives It, s and
// 1969.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::string word;
    for (char c : s + " ") {
        if (WordChar(c)) word += c;
        else if (!word.empty()) words.push_back(std::move(word)), word.clear();
    }
    return words;
}

// Words that say nothing about what a question is about.
bool Plain(const std::string& lowerWord) {
    static const std::set<std::string> kPlain = {
        "which", "what", "where", "when", "whose", "there", "their", "these", "those", "about", "after", "before",
        "first", "other", "under", "world", "country", "countries", "called", "known", "largest", "longest",
        "highest", "biggest", "smallest", "great", "famous", "still", "became", "being", "today", "ancient",
        "named", "place", "years", "century", "through", "between", "along"};
    // Expects lower case, as the list holds lower case. Short words and bare numbers also count as
    // plain, because they turn up in texts on unrelated subjects.
    return lowerWord.size() < 5 || kPlain.count(lowerWord) > 0 ||
           std::all_of(lowerWord.begin(), lowerWord.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A statement reduced to its words, so that case and punctuation do not hide a repeat.
std::string Normal(const std::string& s) {
    // "The Nile, in Egypt!" becomes "the nile in egypt".
    std::string out;
    for (const std::string& w : Words(Lower(s))) out += (out.empty() ? "" : " ") + w;
    return out;
}

double Overlap(const std::string& a, const std::string& b) {
    // Shared words divided by the words found in either text, each counted once. Sets of 8 and 9
    // words with 8 in common give 8 / (8 + 9 - 8) = 0.89. Two empty texts give 0, not a division
    // by zero.
    std::vector<std::string> wa = Words(a), wb = Words(b);
    std::set<std::string> sa(wa.begin(), wa.end()), sb(wb.begin(), wb.end());
    size_t common = 0;
    for (const std::string& w : sa) common += sb.count(w);
    size_t all = sa.size() + sb.size() - common;
    return all == 0 ? 0.0 : static_cast<double>(common) / static_cast<double>(all);
}

// What a picture question asks the picture to be: a typed or chosen answer, or the country a true
// "This is the flag of X." names.
std::string PictureAnswer(const EditorialQuestion& q) {
    // Both forms end up in lower case so that they can be compared. "This is the flag of the
    // Netherlands." yields "netherlands", the same as a typed "Netherlands". A false statement
    // yields an empty string, which the caller takes as nothing to compare.
    if (q.hasAnswerText) return Lower(q.answer);
    const std::string prefix = "this is the flag of ";
    std::string text = Lower(q.question);
    if (q.answer == "true" && text.starts_with(prefix)) {
        std::string name = text.substr(prefix.size());
        while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
        if (name.starts_with("the ")) name = name.substr(4);
        return name;
    }
    return {};
}

// The index is the value, so the words must stay in order without gaps up to twenty.
const char* kNumberWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                              "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
                              "eighteen", "nineteen", "twenty"};

// The forms in which an answer would show in another text: the name itself, or a number as
// digits or as a word. Empty when the answer is no name, year or number (a common word).
std::vector<std::string> AnswerForms(std::string answer) {
    // Each lead is removed at most once, in this order, so "About 15" is treated as the number 15.
    for (const char* lead : {"About ", "More than ", "The "})
        if (answer.starts_with(lead)) answer = answer.substr(std::string(lead).size());
    if (answer.empty()) return {};
    // Commas are allowed as thousands separators and dropped for the conversion, but the form
    // searched for keeps them: "3,000" is looked for as written, while "12" is looked for as "12"
    // and "twelve".
    bool digits = std::all_of(answer.begin(), answer.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ','; });
    if (digits) {
        std::vector<std::string> forms = {answer};
        std::string bare;
        for (char c : answer) if (c != ',') bare += c;
        int n = std::stoi(bare);
        if (n >= 10 && n <= 20) forms.push_back(kNumberWords[n]);  // "six" or "two" say too little
        return forms;
    }
    // A capital or a non-ASCII first letter is taken as the sign of a name. An answer such as
    // "red" returns no forms, and Giveaways then skips the question.
    if (!std::isupper(static_cast<unsigned char>(answer[0])) && !(static_cast<unsigned char>(answer[0]) >= 0x80)) return {};
    return {answer};
}

// Whether `form` stands in `text` as whole words (names are matched with their case).
bool Contains(const std::string& text, const std::string& form, bool anyCase) {
    const std::string hay = anyCase ? Lower(text) : text, needle = anyCase ? Lower(form) : form;
    // Goes on after a hit inside a longer word: in "Iranian art from Iran" the first match of
    // "Iran" fails the end test and the second one counts.
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) {
        bool before = at == 0 || !WordChar(hay[at - 1]);
        size_t end = at + needle.size();
        bool after = end >= hay.size() || !WordChar(hay[end]);
        // "3" is not in "3,000".
        if (after && end + 1 < hay.size() && (hay[end] == ',' || hay[end] == '.') && std::isdigit(static_cast<unsigned char>(hay[end + 1])))
            after = false;
        if (before && after) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> LoadAllowList(const std::string& path, AllowList& into) {
    std::vector<std::string> problems;
    if (path.empty()) return problems;
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the list empty and adds no problem; accepted giveaways
    // are then reported like the others.
    if (!in) return problems;
    std::string text((std::istreambuf_iterator<char>(in)), {});
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    simdjson::dom::array list;
    if (parser.parse(text).get(root) || root["giveaways"].get_array().get(list)) {
        problems.push_back(path + ": not valid JSON with a \"giveaways\" list");
        return problems;
    }
    size_t index = 0;
    for (simdjson::dom::element entry : list) {
        std::string_view question, by, reason;
        // A reason is required and may not be empty. An entry that lacks something is reported and
        // left out, while the rest of the list still takes effect.
        if (entry["question"].get_string().get(question) || entry["by"].get_string().get(by) ||
            entry["reason"].get_string().get(reason) || reason.empty())
            problems.push_back(path + ": entry " + std::to_string(index) +
                               " needs \"question\", \"by\" and a \"reason\" saying why the giveaway is accepted");
        else
            into.giveaways.insert({std::string(question), std::string(by)});
        // Counts refused entries as well, so the number in a message is the place in the list,
        // from 0.
        ++index;
    }
    return problems;
}

// Compares each pair once and reports the later question, naming the earlier one. The work grows
// with the square of the number of questions.
std::vector<std::string> SameFactTwice(const std::vector<EditorialQuestion>& questions) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < questions.size(); ++i) {
        const EditorialQuestion& a = questions[i];
        for (size_t j = 0; j < i; ++j) {
            const EditorialQuestion& b = questions[j];
            // Picture questions often share their wording, so they are judged by image and answer
            // and not by the text. The same picture asked for something else is accepted.
            if (a.picture && b.picture) {
                std::string asked = PictureAnswer(a);
                if (a.image == b.image && !asked.empty() && asked == PictureAnswer(b))
                    problems.push_back(a.where + ": \"image\" " + Quoted(a.image) + " is asked for " + Quoted(asked) +
                                       " again, as by " + b.where + "; ask something else of the picture");
                continue;
            }
            if (a.picture || b.picture || a.question.empty() || b.question.empty()) continue;
            std::string na = Normal(a.question), nb = Normal(b.question);
            // Under four words just an exact repeat counts, as one shared word would weigh too
            // much. Two questions of ten different words that differ in one share 9 of 11, or
            // 0.82, and are reported; two of five words share 4 of 6, or 0.67, and pass.
            if (na == nb || (Words(na).size() >= 4 && Overlap(na, nb) >= 0.8))
                problems.push_back(a.where + ": \"question\" " + Quoted(a.question) + " repeats " + b.where + " (" +
                                   Quoted(b.question) + "); replace one of them");
        }
    }
    return problems;
}

// For each question with an answer text, searches the texts of the others for that answer. A hit
// counts when the text also touches the subject asked about, which keeps chance mentions of a name
// out of the report.
std::vector<std::string> Giveaways(const std::vector<EditorialQuestion>& questions, AllowList& allow) {
    std::vector<std::string> problems;
    for (const EditorialQuestion& a : questions) {
        if (!a.hasAnswerText || a.kindKey == "image/guess") continue;  // a typed flag name is not given by a mention
        std::vector<std::string> forms = AnswerForms(a.answer);
        if (forms.empty()) continue;
        // What the question is about: its telling words, which the giving text must share.
        std::set<std::string> topic;
        // Words of the answer are left out, since they would make each mention of it look on
        // topic. Cutting to five bytes joins related forms: "volcano" and "volcanic" both become
        // "volca".
        for (const std::string& w : Words(Lower(a.question)))
            if (!Plain(w) && !Contains(a.answer, w, true)) topic.insert(w.substr(0, 5));
        for (const EditorialQuestion& b : questions) {
            // A text from a higher level is not held against a question of a lower one. Levels are
            // compared by number across categories, so level 2 of one can give away level 2 of
            // another.
            if (&b == &a || b.level > a.level) continue;
            if (a.picture && b.picture && a.image != b.image) continue;  // "this country" is another country
            std::vector<std::pair<std::string, std::string>> texts = {{"question", b.question}, {"explanation", b.explanation}};
            for (size_t e = 0; e < b.events.size(); ++e) texts.push_back({"event" + std::to_string(e + 1), b.events[e]});
            for (const auto& [key, text] : texts) {
                bool found = false;
                // Names are matched with their case, while digits and number words are matched in
                // either case, so "Twelve" at the start of a sentence is found.
                for (const std::string& form : forms) found = found || Contains(text, form, !std::isupper(static_cast<unsigned char>(form[0])));
                if (!found) continue;
                // When the question has no telling words there is nothing to compare, and the
                // mention alone is enough.
                bool sameTopic = topic.empty();
                // The sentence that names the answer must also be about what is asked.
                for (const std::string& w : Words(Lower(text)))
                    sameTopic = sameTopic || topic.count(w.substr(0, 5)) > 0;
                if (!sameTopic) continue;
                // The pair has a direction: the question given away first, then the one whose text
                // gives it away. An accepted pair covers all texts of the second question, hence
                // the break.
                if (allow.giveaways.count({a.uuid, b.uuid})) {
                    allow.used.insert({a.uuid, b.uuid});
                    break;
                }
                problems.push_back(a.where + ": the answer " + Quoted(a.answer) + " is given away by " + b.where + " (" +
                                   b.top + " level " + std::to_string(b.level) + "), in its " + Quoted(key) + ": " +
                                   Quoted(text) + "; reword one, or accept it in the allow-list with a reason");
                // One report per pair of questions is enough; further texts of the same question
                // are not searched.
                break;
            }
        }
    }
    return problems;
}

std::vector<std::string> LevelShapes(const std::vector<std::pair<std::string, std::pair<size_t, size_t>>>& levels,
                                     size_t minQuestions, size_t minKinds) {
    std::vector<std::string> problems;
    // The two limits are tested independently, so one level can give two problems.
    for (const auto& [id, shape] : levels) {
        if (shape.first < minQuestions)
            problems.push_back("categories.json: level " + Quoted(id) + " has " + std::to_string(shape.first) +
                               " questions; four rounds without a repeat need " + std::to_string(minQuestions));
        if (shape.second < minKinds)
            problems.push_back("categories.json: level " + Quoted(id) + " has " + std::to_string(shape.second) +
                               " kinds of question; a level needs at least " + std::to_string(minKinds));
    }
    return problems;
}

}  // namespace trivium::content_check
