/*
 * Loads the category tree and the question files through the game's own loaders and turns what
 * would break or look wrong in play into one-line problems and a summary. One Checker does one
 * run: it reads the tree, gathers the questions into entries_, checks them one at a time, then
 * looks across files and levels. The per-entry pass also counts questions per level, so the level
 * checks and the summary must follow it. A file the loader refuses is retried entry by entry, and
 * a tree that fails to load switches off the checks that need it.
 */
#include "tools/content_check/content_check.h"

#include <SDL_ttf.h>
#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <simdjson.h>
#include <optional>
#include <set>

#include "engine/hosts/headless/headless_platform.h"
#include "engine/hosts/sdl/sdl_fonts.h"
#include "engine/hosts/sdl/sdl_picture.h"
#include "engine/hosts/sdl/sdl_text_measurer.h"
#include "engine/ui/text.h"
#include "game/data/catalogue_loader.h"
#include "game/data/properties.h"
#include "game/panels/text_answer_button.h"
#include "game/scenes/choice_panels_layout.h"
#include "tools/content_check/editorial_check.h"
#include "tools/content_check/glyph_coverage.h"
#include "tools/content_check/guess_answer_check.h"

namespace trivium::content_check {
namespace {

// What each file must hold for its panel to find the keys of its kind.
struct FileKind {
    // Must equal the name in the loader table letter for letter, as KindOf compares the two; a
    // loader whose file has no row here is reported and its questions stay unchecked.
    const char* fileName;
    const char* shortName;  // for the summary
    const char* type;
    const char* answerType;
};
// Entries, the per-level kind sets and the summary tell kinds apart by the address of their row,
// so rows must stay in this one static array. Their order is the order of kinds in the summary.
constexpr FileKind kKinds[] = {
    {"textAbcdQuestions.json", "textAbcd", "text", "text_abcd"},
    {"textTrueFalseQuestions.json", "textTrueFalse", "text", "tf"},
    {"pickEarliestQuestions.json", "pickEarliest", "text", "pick_earliest"},
    {"arrangeEventsQuestions.json", "arrangeEvents", "text", "arrange_events"},
    {"imageGuessQuestions.json", "imageGuess", "image", "guess"},
    {"imageTextAbcdQuestions.json", "imageTextAbcd", "image", "text_abcd"},
    {"imageTrueFalseQuestions.json", "imageTrueFalse", "image", "tf"},
};

// A round draws eight questions of its level.
constexpr size_t kRoundQuestions = 8;
// A level mixes at least this many of the seven kinds.
constexpr size_t kMinKinds = 5;

// Gives the address of the row itself, not of a copy; the range loop must therefore go on binding
// by reference.
const FileKind* KindOf(const std::string& fileName) {
    for (const FileKind& k : kKinds)
        if (fileName == k.fileName) return &k;
    return nullptr;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// One loaded entry: where it came from, and the record the game would hold.
struct Entry {
    // Points into kKinds, so it stays valid for the whole run and can be compared as an identity.
    const FileKind* kind;
    // Place in the file's list, counted from 0. It is the same number whether the file loaded
    // whole or entry by entry, so messages point at the same spot either way.
    size_t index;
    Question question;
};

// Holds the state of a single run. levels_ points into categories_, and CheckUuids keeps pointers
// into entries_ while it works, so neither container may be changed once those pointers are taken.
class Checker {
public:
    // The folder rule is written out twice because glyphs_ is declared, and so initialised, before
    // fontFolder_. options_ comes later still, which is why the initialisers read the parameter
    // and not the member. With assetRoot "assets" and no fontFolder, both get "assets/fonts".
    explicit Checker(const Options& options)
        : platform_(options.assetRoot, std::string()),
          glyphs_(options.fontFolder.empty() ? options.assetRoot + "/fonts" : options.fontFolder),
          fontFolder_(options.fontFolder.empty() ? options.assetRoot + "/fonts" : options.fontFolder),
          options_(options) {}

    // Call it once per Checker: the end moves report_ out, and neither entries_ nor the level
    // counts are reset for a second pass.
    Report Run() {
        // CheckPicture decodes through the platform, so the decoder has to be in place before the
        // first entry is checked.
        engine::InstallSdlPictureDecoder();
        LoadCategories();
        // Every file is loaded before the first entry is checked, so problems found while loading
        // stand ahead of those about single questions in the report.
        for (const QuestionFileLoader& file : QuestionFileLoaders()) LoadQuestionFile(file);
        for (const Entry& e : entries_) CheckEntry(e);
        CheckUuids();
        CheckLevelSizes();
        if (options_.editorial) CheckEditorial();
        report_.summary = Summary();
        return std::move(report_);
    }

private:
    void Problem(std::string message) { report_.problems.push_back(std::move(message)); }

    // Gives the prefix that names an entry, such as: tfile.json: entry 4 ("some-uuid"). The
    // editorial checks use the same text, so both sets of messages can be searched alike.
    std::string Where(const Entry& e) const {
        return std::string(e.kind->fileName) + ": entry " + std::to_string(e.index) + " (" + Quoted(e.question.uuid) + ")";
    }
    void Problem(const Entry& e, const std::string& key, const std::string& what) {
        Problem(Where(e) + ": " + Quoted(key) + " " + what);
    }

    // A content file as start-up reads it; none after reporting why it cannot be read.
    std::optional<std::string> Read(const std::string& fileName) {
        // The size limit is the one for content files; pictures are read under a limit of their
        // own in PictureProblem.
        engine::FileRead read = platform_.ReadInside(platform_.ContentFolder(), fileName, engine::kMaxContentFileBytes);
        if (read.ok()) return std::move(read.bytes);
        // read.reason is appended straight after "the file", so it has to read as the rest of that
        // sentence.
        Problem(fileName + (read.status == engine::ReadStatus::Missing ? std::string(": the file is missing or cannot be read")
                                                                       : ": the file " + read.reason));
        return std::nullopt;
    }

    // ---- the category tree ------------------------------------------------------------------------

    void LoadCategories() {
        auto text = Read(kCategoriesFileName);
        if (!text) return;
        // The loader returns an error text or nothing, so a true condition means failure.
        // Returning here leaves treeLoaded_ false, and the report then holds this one cause
        // instead of an unknown category for each question.
        if (auto error = LoadCategoryTree(*text, categories_)) {
            Problem(*error);
            return;
        }
        treeLoaded_ = true;
        CheckTree();
    }

    // Does two jobs in one walk: it reports faults in the tree and fills levels_, levelTop_,
    // levelOrder_ and tops_, which the later checks look things up in. A fault therefore does not
    // stop the walk.
    void CheckTree() {
        const std::string file = kCategoriesFileName;
        // One set serves top categories and levels together, so a level that reuses the id of a
        // top category is caught as well.
        std::set<std::string> ids;
        for (const Category& top : categories_) {
            // Size of levelTop_ before this category adds its levels; the place of each level is
            // counted from here.
            const size_t topStart = levelTop_.size();
            const std::string where = file + ": category " + Quoted(top.id);
            if (!ids.insert(top.id).second) Problem(where + ": \"id\" is used twice; give each category its own id");
            if (top.categories.empty()) Problem(where + ": \"categories\" holds no levels; the level choice would be empty");
            const Category* previous = nullptr;
            for (const Category& level : top.categories) {
                const std::string at = file + ": level " + Quoted(level.id) + " of " + Quoted(top.id);
                if (!ids.insert(level.id).second) Problem(at + ": \"id\" is used twice; give each category its own id");
                levels_[level.id] = &level;
                // The right side is evaluated before the subscript inserts the new key, so the
                // size does not yet include this level. With 6 levels already stored, topStart is
                // 6 and the first new level gets 6 - 6 + 1 = 1, the next 7 - 6 + 1 = 2.
                levelTop_[level.id] = {top.id, static_cast<int>(levelTop_.size() - topStart + 1)};
                // The maps sort by id; this list keeps the order of the tree for messages and the
                // summary.
                levelOrder_.push_back(level.id);
                if (!level.categories.empty())
                    Problem(at + ": \"categories\" holds categories below a level, which no screen shows; move them up");
                if (level.mixedPointsForAnswer <= 0)
                    Problem(at + ": \"mixedPointsForAnswer\" is " + std::to_string(level.mixedPointsForAnswer) +
                            "; a round of it would earn nothing, so give it at least 1");
                // previous is null just for the first level of a category, so this rule and the
                // next one never apply to the same level.
                if (!previous && level.categoryPointsNeeded != 0)
                    Problem(at + ": \"categoryPointsNeeded\" is " + std::to_string(level.categoryPointsNeeded) +
                            "; the first level must unlock at 0 points or nothing can be played");
                // Equal thresholds count as a fault too: with 0, 50, 50 the third level is
                // reported against the second.
                if (previous && level.categoryPointsNeeded <= previous->categoryPointsNeeded)
                    Problem(at + ": \"categoryPointsNeeded\" " + std::to_string(level.categoryPointsNeeded) +
                            " does not rise above the " + std::to_string(previous->categoryPointsNeeded) + " of " +
                            Quoted(previous->id) + "; thresholds must rise level by level");
                previous = &level;
            }
            // Lets CheckCategory tell a question filed under a top category from one whose
            // category does not exist at all.
            tops_.insert(top.id);
        }
    }

    // ---- question files ---------------------------------------------------------------------------

    void LoadQuestionFile(const QuestionFileLoader& file) {
        const FileKind* kind = KindOf(file.fileName);
        if (!kind) {
            Problem(std::string(file.fileName) + ": the checker does not know this question file; add it to its table");
            return;
        }
        auto text = Read(file.fileName);
        if (!text) return;
        std::deque<Question> loaded;
        // An empty result means the whole file loaded, and the position in the deque is then the
        // entry's index. On an error whatever reached `loaded` is dropped, and the entries are
        // loaded afresh one at a time, so none is counted twice.
        if (!file.load(*text, loaded, store_)) {
            for (size_t i = 0; i < loaded.size(); ++i) entries_.push_back({kind, i, std::move(loaded[i])});
            return;
        }
        LoadEntryByEntry(file, *kind, *text);
    }

    // The raw text of each entry of the root's "questions" list; false when the file is not JSON
    // or holds no such list (the loader's own message then says why).
    static bool SplitEntries(const std::string& text, std::vector<std::string_view>& out) {
        // simdjson needs spare bytes after the input, which this copy provides. It lives only
        // until the function returns.
        simdjson::padded_string padded(text);
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document doc;
        simdjson::ondemand::array entries;
        // Each get() yields an error code that is true on failure, and || stops at the first one,
        // so doc is not touched unless parsing could start.
        if (parser.iterate(padded).get(doc) || doc["questions"].get_array().get(entries)) return false;
        // On-demand parsing moves forward through the text, so each entry's raw text has to be
        // taken during its own turn of the loop.
        for (auto item : entries) {
            simdjson::ondemand::value entry;
            simdjson::ondemand::json_type type;
            std::string_view raw;
            if (item.get(entry) || entry.type().get(type)) return false;
            simdjson::error_code error = simdjson::SUCCESS;
            // Objects and arrays have to be walked to their closing bracket to know their extent;
            // a plain value is a single token. Plain values are passed on and not refused here, so
            // the loader judges them and the entries behind them keep their index.
            if (type == simdjson::ondemand::json_type::object) {
                simdjson::ondemand::object object;
                error = entry.get_object().get(object);
                if (!error) error = object.raw_json().get(raw);
            } else if (type == simdjson::ondemand::json_type::array) {
                simdjson::ondemand::array array;
                error = entry.get_array().get(array);
                if (!error) error = array.raw_json().get(raw);
            } else {
                raw = entry.raw_json_token();
            }
            // One unreadable entry fails the whole split, because the place where the next one
            // starts is then unknown. `out` may be partly filled by now, and the caller does not
            // use it in that case.
            if (error) return false;
            // Views into the padded copy would die with it: point into `text` at the same offset.
            out.push_back(std::string_view(text.data() + (raw.data() - padded.data()), raw.size()));
        }
        return true;
    }

    // The whole file failed, as start-up would. Each entry is loaded on its own so that every
    // broken one is reported, and the good ones still get checked.
    void LoadEntryByEntry(const QuestionFileLoader& file, const FileKind& kind, const std::string& text) {
        // These views point into `text`, which the caller keeps alive for the length of this call.
        std::vector<std::string_view> list;
        if (!SplitEntries(text, list)) {
            // The loader runs once more on the whole text just for its message; questions it may
            // have produced are thrown away. The fallback text covers the case where the split
            // fails but the loader finds no error.
            std::deque<Question> ignored;
            Problem(file.load(text, ignored, store_).value_or(std::string(file.fileName) + ": cannot be read"));
            return;
        }
        // Each entry is loaded as a list of one, so the loader calls it entry 0 whatever its real
        // place. This is the prefix to replace.
        const std::string firstEntry = std::string(file.fileName) + ": entry 0";
        for (size_t i = 0; i < list.size(); ++i) {
            std::deque<Question> one;
            // Wraps the raw entry in a small document of the shape the loader expects, so the same
            // rules apply as for a whole file.
            if (auto error = file.load("{\"questions\": [" + std::string(list[i]) + "]}", one, store_)) {
                std::string message = *error;
                // "entry 0: …" for a key that cannot be read, "entry 0 ("uuid"): …" for a rule it breaks.
                bool named = message.starts_with(firstEntry) && message.size() > firstEntry.size() &&
                             (message[firstEntry.size()] == ':' || message[firstEntry.size()] == ' ');
                // For i = 12 a message that begins with the file name and "entry 0:" comes out
                // with "entry 12:" and the rest unchanged. A message of another form keeps its
                // text and gets " (entry 12)" at the end.
                if (named)
                    message = std::string(file.fileName) + ": entry " + std::to_string(i) + message.substr(firstEntry.size());
                else
                    message += " (entry " + std::to_string(i) + ")";
                Problem(message);
                continue;
            }
            // front() relies on the loader adding a question whenever it returns no error.
            entries_.push_back({&kind, i, std::move(one.front())});
        }
    }

    // ---- one question -----------------------------------------------------------------------------

    void CheckEntry(const Entry& e) {
        // The loader has already held the entry to the shared structural rules (kind, counts,
        // lengths); what is left here needs the tree, the pictures, the fonts or other entries.
        const Question& q = e.question;
        // Beyond checking, this call does the counting per level, so it has to run once for each
        // entry and no more.
        CheckCategory(e);
        // Goes by the property and not by the kind, so a picture named in a text question is
        // checked too.
        if (q.properties.Contains("image")) CheckPicture(e, std::string(GetText(q.properties, "image").value_or("")));

        // Kinds with the answer type "tf" match none of the branches below: a true or false answer
        // has no texts to compare or measure.
        const std::string answerType = e.kind->answerType;
        if (answerType == std::string("text_abcd")) CheckChoices(e);
        if (answerType == std::string("pick_earliest")) CheckEvents(e, {"event1", "event2"});
        if (answerType == std::string("arrange_events")) CheckEvents(e, {"event1", "event2", "event3", "event4"});
        if (answerType == std::string("guess")) {
            std::string answer(GetText(q.answer.properties, "correctAnswer").value_or(""));
            for (const std::string& why : GuessAnswerProblems(answer, glyphs_)) Problem(e, "correctAnswer", why);
        }
    }

    void CheckCategory(const Entry& e) {
        // Without the tree levels_ is empty, and each question would be reported as having an
        // unknown category.
        if (!treeLoaded_) return;
        const std::string id = e.question.category;
        if (levels_.count(id)) {
            // A question with a bad category is left out of these counts. Its level may therefore
            // also be reported as too small until the category is put right.
            ++perLevel_[id];
            kindsPerLevel_[id].insert(e.kind);
            return;
        }
        if (tops_.count(id))
            Problem(e, "category", Quoted(id) + " is a top-level category, not a level; name one of its levels");
        else
            Problem(e, "category", Quoted(id) + " is not a level of categories.json");
    }

    // Looks for answers that cannot be shown whole and for answers that read the same. The first
    // part needs the fonts and is skipped without them; the second part runs regardless.
    void CheckChoices(const Entry& e) {
        TextList answers = GetTextList(e.question.answer.properties, "answers");
        if (answers.empty()) return;
        // The panel shrinks an answer to its smallest size, then wraps it and cuts what does not
        // fit its button: such an answer is never seen whole.
        if (engine::TextMeasurer* measurer = Measurer()) {
            // Built just to read its default smallest font size, so the check follows the button
            // when that default changes.
            const TextAnswerButton sizes;
            // The room for an answer depends on whether a picture shares the screen and on how
            // many answers there are, so it is worked out per question.
            const engine::Vec2 box =
                ChoiceAnswerTextBox(e.question.type == "image", static_cast<int>(answers.size()));
            for (size_t i = 0; i < answers.size(); ++i) {
                // The text is wrapped at the width of the box, so too much text shows up as
                // height. That is why only needed.y is compared below.
                const engine::Vec2 needed =
                    measurer->Measure(std::string(answers[i]), sizes.minFontSize, engine::FontStyle::Regular, box.x, 1);
                // Half a unit of slack absorbs rounding in the layout: in a box 60 units high,
                // 60.5 still passes and 61 is reported.
                if (needed.y > box.y + 0.5f)
                    Problem(e, "answers", "answer " + std::to_string(i) + " " + Quoted(std::string(answers[i])) +
                                              " does not fit its button even at the smallest size (" +
                                              std::to_string(static_cast<int>(needed.y)) + " of " +
                                              std::to_string(static_cast<int>(box.y)) + " units high); shorten it");
            }
        }
        // Compares each pair once, with j below i. Three equal answers give three problems: 0 and
        // 1, 0 and 2, 1 and 2.
        for (size_t i = 0; i < answers.size(); ++i) {
            for (size_t j = 0; j < i; ++j)
                if (Folded(std::string(answers[i])) == Folded(std::string(answers[j])))
                    Problem(e, "answers", "answers " + std::to_string(j) + " and " + std::to_string(i) + " are both " +
                                              Quoted(std::string(answers[i])) + "; make them differ");
        }
    }

    void CheckEvents(const Entry& e, const std::vector<std::string>& keys) {
        std::vector<std::string> texts;
        for (const std::string& key : keys) texts.emplace_back(GetText(e.question.answer.properties, key).value_or(""));
        for (size_t i = 0; i < texts.size(); ++i) {
            // The problem is put on the later key and names the earlier one: if event3 equals
            // event1, the message is about "event3".
            for (size_t j = 0; j < i; ++j)
                if (Folded(texts[i]) == Folded(texts[j]))
                    Problem(e, keys[i], "is the same event as " + Quoted(keys[j]) + " (" + Quoted(texts[i]) +
                                            "); the order cannot be told");
        }
    }

    // ---- pictures ---------------------------------------------------------------------------------

    void CheckPicture(const Entry& e, const std::string& image) {
        // Checked before the path is used for reading, so a name that leads out of the folder
        // opens no file and is not counted among the pictures.
        if (!engine::IsSafeRelativePath(image)) {
            Problem(e, "image", Quoted(image) + " is not a path inside the content folder; name a file such as \"flags/fr.jpg\"");
            return;
        }
        pictures_.insert(image);
        // The same name is looked up in two places, first under content/ and then under
        // resources/. A picture absent from both gives two problems, each naming its own folder.
        if (auto why = PictureProblem(image, false)) Problem(e, "image", Quoted(image) + " " + *why);
        if (auto why = PictureProblem(image, true)) Problem(e, "image", Quoted(image) + " " + *why);
    }

    // Each picture is read and decoded once, however many questions show it.
    std::optional<std::string> PictureProblem(const std::string& image, bool asResource) {
        // The folder is part of the key because a picture may be fine in one place and missing in
        // the other.
        auto key = std::make_pair(image, asResource);
        auto found = pictureCache_.find(key);
        // A stored empty result means the picture was good, so good pictures are not decoded again
        // either. A stored problem is returned for each question that shows the picture, and each
        // gets its own line.
        if (found != pictureCache_.end()) return found->second;
        std::optional<std::string> problem;
        std::string shown = "content/" + image;
        engine::FileRead read;
        if (asResource) {
            shown = "resources/" + image;
            // A name that does not resolve gets the status Missing by hand, so that it meets the
            // same message as a file that is not there.
            auto resolved = platform_.ResolveResource(image);
            if (resolved) read = platform_.Read(*resolved, engine::kMaxPictureFileBytes);
            else read.status = engine::ReadStatus::Missing;
        } else {
            read = platform_.ReadInside(platform_.ContentFolder(), image, engine::kMaxPictureFileBytes);
        }
        // The tests run from cheap to costly and stop at the first that fails. The size message is
        // given just when the dimensions can be read; if they cannot, the picture goes on to the
        // decoder, whose failure describes the trouble better.
        if (read.status == engine::ReadStatus::Missing)
            problem = "is missing from " + shown +
                      (asResource ? " (the image level choice loads it from there)" : std::string()) +
                      "; run tools/make_flags.sh or add the file";
        else if (!read.ok())
            problem = "at " + shown + " " + read.reason + "; the game would show a placeholder";
        else if (auto size = engine::PictureSizeProblem(read.bytes); size && engine::ReadPictureSize(read.bytes))
            problem = "at " + shown + " " + *size + "; save it smaller, as JPEG";
        else if (!engine::IsValid(platform_.DecodePicture(read.bytes)))
            problem = "at " + shown + " cannot be decoded as a picture; save it as JPEG";
        pictureCache_.emplace(key, problem);
        return problem;
    }

    // ---- across files -----------------------------------------------------------------------------

    void CheckUuids() {
        std::map<std::string, const Entry*> seen;
        for (const Entry& e : entries_) {
            // Entries without a uuid would otherwise all count as repeats of the first such entry.
            if (e.question.uuid.empty()) continue;
            // emplace keeps the entry stored first, so a third use of a uuid is also reported
            // against the first use, not the second.
            auto [it, added] = seen.emplace(e.question.uuid, &e);
            if (!added)
                Problem(e, "uuid", Quoted(e.question.uuid) + " is already used by " + it->second->kind->fileName +
                                       " entry " + std::to_string(it->second->index) +
                                       "; uuids must be unique across all files");
        }
    }

    void CheckLevelSizes() {
        if (!treeLoaded_) return;
        for (const std::string& id : levelOrder_) {
            // The subscript creates a zero for a level no question named, so empty levels are
            // reported too. With n = 5 the message asks for 8 - 5 = 3 more.
            size_t n = perLevel_[id];
            if (n < kRoundQuestions)
                Problem(std::string(kCategoriesFileName) + ": level " + Quoted(id) + " has " + std::to_string(n) +
                        " questions; a round draws " + std::to_string(kRoundQuestions) + ", so add at least " +
                        std::to_string(kRoundQuestions - n));
        }
    }

    // The editor's checks over every loaded question; see editorial_check.h.
    void CheckEditorial() {
        // Flattens each question into plain strings first, so the editorial checks need neither
        // the tree nor the game's property types.
        std::vector<EditorialQuestion> questions;
        for (const Entry& e : entries_) {
            const Question& q = e.question;
            EditorialQuestion eq;
            eq.where = Where(e);
            eq.uuid = q.uuid;
            // Giveaways compares this with "image/guess", so the separator and the order of the
            // two parts matter.
            eq.kindKey = std::string(q.type) + "/" + std::string(q.answerType);
            // A question whose category is not a known level keeps the default top and level.
            if (auto found = levelTop_.find(std::string(q.category)); found != levelTop_.end()) {
                eq.top = found->second.first;
                eq.level = found->second.second;
            }
            eq.picture = std::string_view(q.type) == "image";
            eq.image = std::string(GetText(q.properties, "image").value_or(""));
            eq.question = std::string(GetText(q.properties, "question").value_or(""));
            eq.explanation = std::string(GetText(q.properties, "explanation").value_or(""));
            for (const char* key : {"event1", "event2", "event3", "event4"})
                if (auto text = GetText(q.answer.properties, key)) eq.events.emplace_back(*text);
            TextList answers = GetTextList(q.answer.properties, "answers");
            auto correct = GetInt(q.answer.properties, "correctAnswer");
            // The key "correctAnswer" can hold an index, a text or a truth value, tried in that
            // order. With the answers Paris and Rome, index 1 gives "Rome"; the range test keeps a
            // wrong index from reading past the list. The truth value does not set hasAnswerText,
            // since "true" is nothing another text could give away.
            if (!answers.empty() && correct && *correct >= 0 && static_cast<size_t>(*correct) < answers.size()) {
                eq.answer = std::string(answers[static_cast<size_t>(*correct)]);
                eq.hasAnswerText = true;
            } else if (auto typed = GetText(q.answer.properties, "correctAnswer")) {
                eq.answer = std::string(*typed);
                eq.hasAnswerText = true;
            } else if (auto judged = GetBool(q.answer.properties, "correctAnswer")) {
                eq.answer = *judged ? "true" : "false";
            }
            questions.push_back(std::move(eq));
        }
        AllowList allow;
        // The allow-list has to be read before Giveaways, which consults it and marks the pairs it
        // meets in allow.used.
        for (std::string& p : LoadAllowList(options_.allowList, allow)) Problem(std::move(p));
        for (std::string& p : SameFactTwice(questions)) Problem(std::move(p));
        for (std::string& p : Giveaways(questions, allow)) Problem(std::move(p));
        // Runs after Giveaways has filled allow.used; before that each accepted pair would look
        // out of date.
        for (const auto& entry : allow.giveaways)
            if (!allow.used.count(entry))
                Problem(options_.allowList + ": the giveaway of " + Quoted(entry.first) + " by " + Quoted(entry.second) +
                        " is no longer found; remove the entry");
        if (treeLoaded_) {
            std::vector<std::pair<std::string, std::pair<size_t, size_t>>> shapes;
            // Each shape is the number of questions, then the number of different kinds. The
            // limits passed below are 4 * 8 = 32 questions and 5 kinds.
            for (const std::string& id : levelOrder_) shapes.push_back({id, {perLevel_[id], kindsPerLevel_[id].size()}});
            for (std::string& p : LevelShapes(shapes, 4 * kRoundQuestions, kMinKinds)) Problem(std::move(p));
        }
    }

    // Walks kKinds and levelOrder_ and not the maps, so the order is stable and a kind or level
    // with no questions still shows, as a 0. Being const, it has to use find() where other methods
    // use the subscript.
    std::string Summary() const {
        std::map<const FileKind*, size_t> perKind;
        for (const Entry& e : entries_) ++perKind[e.kind];
        std::string kinds, levels;
        for (const FileKind& k : kKinds) {
            auto it = perKind.find(&k);
            kinds += (kinds.empty() ? "" : ", ") + std::string(k.shortName) + " " +
                     std::to_string(it == perKind.end() ? 0 : it->second);
        }
        for (const std::string& id : levelOrder_) {
            auto it = perLevel_.find(id);
            levels += (levels.empty() ? "" : ", ") + id + " " + std::to_string(it == perLevel_.end() ? 0 : it->second);
        }
        return std::to_string(entries_.size()) + " questions, " + std::to_string(levelOrder_.size()) + " levels, " +
               std::to_string(pictures_.size()) + " pictures; by kind: " + kinds + "; by level: " + levels +
               "; answers checked against " + glyphs_.Source();
    }

    // ---- text helpers -----------------------------------------------------------------------------

    // Case-folded and trimmed, so "The Titanic sinks" and "the titanic sinks " count as one event.
    static std::string Folded(const std::string& s) {
        // For a text of blanks alone this is npos, and the result is the empty string.
        size_t begin = s.find_first_not_of(" \t\r\n");
        size_t end = s.find_last_not_of(" \t\r\n");
        std::string trimmed = begin == std::string::npos ? std::string() : s.substr(begin, end - begin + 1);
        utf8proc_uint8_t* folded = nullptr;
        // Composing makes an accented letter equal whether it was typed as one character or as a
        // letter plus an accent. The library allocates the buffer, and it must be released with
        // free().
        utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(trimmed.data()),
                                          static_cast<utf8proc_ssize_t>(trimmed.size()), &folded,
                                          static_cast<utf8proc_option_t>(UTF8PROC_CASEFOLD | UTF8PROC_COMPOSE | UTF8PROC_STABLE));
        // A negative count is an error code, for example for bytes that are not valid UTF-8. The
        // comparison then falls back to the trimmed bytes with their case kept.
        if (n < 0) return trimmed;
        std::string out(reinterpret_cast<const char*>(folded), static_cast<size_t>(n));
        std::free(folded);
        return out;
    }

    // The game's own text layout over the shipped fonts; nullptr when they cannot be opened.
    engine::TextMeasurer* Measurer() {
        // The flag is set before trying, so fonts that fail to open are not tried again for each
        // question; later calls just return the null pointer.
        if (!measurerTried_) {
            measurerTried_ = true;
            if (TTF_WasInit() || TTF_Init() == 0) {
                fonts_ = std::make_unique<engine::FontSet>(fontFolder_);
                measurer_ = std::make_unique<engine::SdlTextMeasurer>(*fonts_);
            }
        }
        return measurer_.get();
    }

    engine::HeadlessPlatform platform_;
    GlyphCoverage glyphs_;
    std::string fontFolder_;
    bool measurerTried_ = false;
    // The measurer is built on these fonts, so they must be declared before it: members are
    // destroyed in reverse order, and the measurer goes first.
    std::unique_ptr<engine::FontSet> fonts_;
    std::unique_ptr<engine::SdlTextMeasurer> measurer_;
    Report report_;
    std::vector<Category> categories_;
    bool treeLoaded_ = false;
    std::map<std::string, const Category*> levels_;
    std::vector<std::string> levelOrder_;
    std::set<std::string> tops_;
    std::map<std::string, size_t> perLevel_;
    std::map<std::string, std::set<const FileKind*>> kindsPerLevel_;
    std::map<std::string, std::pair<std::string, int>> levelTop_;  // level id -> its top category, its place (from 1)
    Options options_;
    ContentStore store_;  // the texts of every question loaded, whole files and single entries alike
    // Appending to a deque leaves the existing elements where they are.
    std::deque<Entry> entries_;
    std::set<std::string> pictures_;
    std::map<std::pair<std::string, bool>, std::optional<std::string>> pictureCache_;
};

}  // namespace

// The Checker is a temporary that ends with this statement; the report is returned by value and
// does not depend on it.
Report CheckContent(const Options& options) { return Checker(options).Run(); }

}  // namespace trivium::content_check
