#include "game/data/game_data_manager.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <span>

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/memory.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/platform.h"
#include "engine/ui/notice.h"
#include "game/data/content_json.h"
#include "game/data/question_files.h"
#include "game/data/user_data_file.h"
#include "game/settings.h"
#include "game/data/utility.h"

namespace trivium {
namespace {

constexpr const char* kCategoriesFile = "categories.json";

// Searches depth first, each category before its children, so the first match in that order wins
// if an id occurs twice. The result points into `list` and is good only while that list is
// unchanged.
const Category* FindCategory(const std::string& id, const std::vector<Category>& list) {
    for (const Category& c : list) {
        if (c.id == id) return &c;
        if (!c.categories.empty())
            if (const Category* found = FindCategory(id, c.categories)) return found;
    }
    return nullptr;
}

// Returns the category whose direct children include `id`, or null both for an unknown id and for
// one at the top of `list`. For A holding B and D, with C inside B, a search for C fails to match
// B, calls itself on A's children and returns B. That deeper search runs before D is compared, so
// with duplicate ids a deeper match can come before a later sibling.
const Category* FindParent(const std::string& id, const std::vector<Category>& list) {
    for (const Category& c : list) {
        if (c.categories.empty()) continue;
        bool searchedBelow = false;
        for (const Category& child : c.categories) {
            if (child.id == id) return &c;
            // The deeper search runs over the whole list holding `child`; once it has found
            // nothing, running it again for a later sibling cannot find anything either.
            if (child.categoriesPresent && !searchedBelow) {
                searchedBelow = true;
                if (const Category* found = FindParent(id, c.categories)) return found;
            }
        }
    }
    return nullptr;
}

// A failed read in a few words for the player.
std::string ReadCause(const engine::FileRead& read) {
    if (read.status == engine::ReadStatus::NotRegular) return "it is not a regular file";
    if (read.error == EACCES || read.error == EPERM) return "no permission";
    if (read.error == EIO) return "the storage reported an error";
    return read.reason;
}

engine::Platform* CurrentPlatform() {
    engine::World* world = engine::World::Current();
    return world ? world->platform() : nullptr;
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------

void GameDataManager::Awake() {
    if (Instance && Instance != this) {
        // The menu scene was loaded again: the first manager keeps its data, this copy goes
        // before it can start.
        element()->Destroy();
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(element());
}

void GameDataManager::OnDestroy() {
    // A second copy destroyed by Awake also comes through here, and it must not clear the pointer
    // to the manager that stays.
    if (Instance == this) Instance = nullptr;
}

void GameDataManager::Start() {
    if (Instance != this) return;
    engine::Platform* platform = world().platform();
    if (!platform) {
        engine::Log::Error("GameDataManager on " + element()->Path() +
                           " has no platform; give the world a platform before the menu scene starts");
        return;
    }
    currentGameplayProperties.emplace();
    showRatePopupCounter = 2;
    showAds = true;
    // The content files and the parser's buffers are several MiB each and gone again after
    // loading; their pages should not stay with the game for the rest of the run.
    engine::MapLargeBlocksApart();
    // Content the game cannot run without stops the start-up with one message; the progress
    // file is then neither read nor written.
    if (auto error = LoadCategories()) {
        platform->Fatal(*error);
        return;
    }
    if (auto error = LoadQuestions()) {
        platform->Fatal(*error);
        return;
    }
    engine::ReleaseFreedMemory();
    // Only temporaries no running copy holds: one killed in the middle of a save leaves its own.
    // A copy that does not hold the data folder leaves them all to the one that does.
    if (platform->HoldsDataFolder()) engine::RemoveStaleTemporaryFiles(UserDataPath());
    (void)LoadUserData();
    SaveUserData();
}

// ---- content --------------------------------------------------------------------------------------

std::optional<std::string> GameDataManager::LoadJson(const std::string& filename, std::string& problem) const {
    engine::Platform* platform = world().platform();
    engine::FileRead read = platform->ReadInside(platform->ContentFolder(), filename, engine::kMaxContentFileBytes);
    if (read.ok()) return std::move(read.bytes);
    if (read.status == engine::ReadStatus::Missing)
        problem = filename + ": the file is missing or cannot be read";
    else
        problem = filename + ": the file " + read.reason;
    return std::nullopt;
}

std::optional<std::string> GameDataManager::LoadCategories() {
    std::string problem;
    auto text = LoadJson(kCategoriesFile, problem);
    if (!text) return problem;
    GameData data;
    // Parsing goes into a local, so `categories` is replaced only once the whole file has been
    // accepted.
    if (auto error = ParseGameData(kCategoriesFile, *text, data)) return error;
    categories = std::move(data.categories);
    return std::nullopt;
}

namespace {

template <class List>
std::optional<std::string> ParseQuestionFile(const char* fileName, const std::string& text, std::deque<Question>& into,
                                             ContentStore& store) {
    return AppendQuestions<List>(fileName, text, into, store);
}

}  // namespace

template <class List>
std::optional<std::string> GameDataManager::LoadQuestionFile(const char* fileName, std::deque<Question>& into,
                                                             ContentStore& store) const {
    std::string problem;
    auto text = LoadJson(fileName, problem);
    if (!text) return problem;
    // The text is handed over as a string, not a view, so that the parser can use spare capacity
    // as padding. It is gone when this returns; what the questions need from it must be in
    // `store`.
    return ParseQuestionFile<List>(fileName, *text, into, store);
}

// This and the six loaders after it each pair a file name with the list type that tells the parser
// what its entries hold. They share one signature so that LoadQuestions can call them through
// member pointers.
std::optional<std::string> GameDataManager::LoadTextABCDQuestions(std::deque<Question>& into, ContentStore& store) {
    return LoadQuestionFile<TextABCDQuestionList>("textAbcdQuestions.json", into, store);
}
std::optional<std::string> GameDataManager::LoadTextTrueFalseQuestions(std::deque<Question>& into, ContentStore& store) {
    return LoadQuestionFile<TextTrueFalseQuestionList>("textTrueFalseQuestions.json", into, store);
}
std::optional<std::string> GameDataManager::LoadPickEarliestQuestions(std::deque<Question>& into, ContentStore& store) {
    return LoadQuestionFile<PickEarliestQuestionList>("pickEarliestQuestions.json", into, store);
}
std::optional<std::string> GameDataManager::LoadArrangeEventsQuestions(std::deque<Question>& into, ContentStore& store) {
    return LoadQuestionFile<ArrangeEventsQuestionList>("arrangeEventsQuestions.json", into, store);
}
std::optional<std::string> GameDataManager::LoadImageGuessQuestions(std::deque<Question>& into, ContentStore& store) {
    return LoadQuestionFile<ImageGuessQuestionList>("imageGuessQuestions.json", into, store);
}
std::optional<std::string> GameDataManager::LoadImageTextABCDQuestions(std::deque<Question>& into, ContentStore& store) {
    return LoadQuestionFile<ImageTextABCDQuestionList>("imageTextAbcdQuestions.json", into, store);
}
std::optional<std::string> GameDataManager::LoadImageTrueFalseQuestions(std::deque<Question>& into, ContentStore& store) {
    return LoadQuestionFile<ImageTrueFalseQuestionList>("imageTrueFalseQuestions.json", into, store);
}

std::optional<std::string> GameDataManager::LoadQuestions() {
    std::deque<Question> loaded;
    ContentStore store;
    SharedContentParser parser;
    for (auto loader : {&GameDataManager::LoadTextABCDQuestions, &GameDataManager::LoadTextTrueFalseQuestions,
                        &GameDataManager::LoadPickEarliestQuestions, &GameDataManager::LoadArrangeEventsQuestions,
                        &GameDataManager::LoadImageGuessQuestions, &GameDataManager::LoadImageTextABCDQuestions,
                        &GameDataManager::LoadImageTrueFalseQuestions})
        if (auto error = (this->*loader)(loaded, store)) return error;
    questions = std::move(loaded);
    questionStore_ = std::move(store);
    return std::nullopt;
}

// Each failure ends in a logged warning and a placeholder, so the caller has no error to handle.
// The extension is not looked at here; whether the bytes are a picture is left to the decoder.
engine::Picture GameDataManager::LoadJPG(const std::string& filename) {
    engine::Platform* platform = CurrentPlatform();
    std::string shown = "question picture \"" + filename + "\"";
    if (!platform) {
        engine::Log::Warning(shown + " asked for with no platform running; showing a placeholder");
        return engine::MakePlaceholderPicture();
    }
    engine::FileRead read = platform->ReadInside(platform->ContentFolder(), filename, engine::kMaxPictureFileBytes);
    if (!read.ok()) {
        if (read.status == engine::ReadStatus::Outside)
            engine::Log::Warning(shown + " is not a path inside the content folder; showing a placeholder");
        else if (read.status == engine::ReadStatus::Missing)
            engine::Log::Warning(shown + " is missing from the content folder; showing a placeholder");
        else
            engine::Log::Warning(shown + " " + read.reason + "; showing a placeholder");
        return engine::MakePlaceholderPicture();
    }
    engine::Picture picture = platform->DecodePicture(read.bytes);
    if (!engine::IsValid(picture)) {
        engine::Log::Warning(shown + " cannot be decoded; showing a placeholder");
        return engine::MakePlaceholderPicture();
    }
    return picture;
}

const Category* GameDataManager::GetCategory(const std::string& categoryId) const {
    return FindCategory(categoryId, categories);
}

const Category* GameDataManager::GetCategory(const std::string& categoryId,
                                             const std::vector<Category>& categoriesToCheck) {
    return FindCategory(categoryId, categoriesToCheck);
}

// Searches the tree of the running manager, not of the object it is called on, and gives null when
// there is none. Only the id is compared, so `category` may be a copy from outside the tree.
const Category* GameDataManager::GetParentCategory(const Category& category) const {
    if (!Instance) return nullptr;
    return FindParent(category.id, Instance->categories);
}

const Category* GameDataManager::GetParentCategory(const Category& category,
                                                   const std::vector<Category>& availableCategories) {
    return FindParent(category.id, availableCategories);
}

// ---- progress -------------------------------------------------------------------------------------

std::string GameDataManager::UserDataPath() const {
    // An empty path stands for "no platform"; loading and saving both test for it.
    engine::Platform* platform = world().platform();
    return platform ? platform->DataFolder() + "/userData.dat" : std::string();
}

GameDataManager::UserDataLoad GameDataManager::LoadUserData() {
    categoryPoints.clear();
    categoryQuestionsAsked.clear();
    credits = 100;
    std::string path = UserDataPath();
    engine::Platform* platform = world().platform();
    if (path.empty()) return UserDataLoad::Unreadable;
    engine::FileRead read = platform->Read(path, kMaxProgressFileBytes);
    if (read.status == engine::ReadStatus::Missing) {
        // A link whose target is gone names a file the player may still have somewhere: the first
        // save would put the defaults in its place, so it is kept aside as a damaged file is.
        std::error_code ec;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
            KeepDamagedFile(path, "it is a link to a file that is missing");
            return saveAllowed_ ? UserDataLoad::KeptAside : UserDataLoad::Unreadable;
        }
        saveAllowed_ = true;
        return UserDataLoad::NoFile;
    }
    if (read.status == engine::ReadStatus::TooLarge) {
        // No progress file is that large: its bytes are not progress, so it is damaged.
        KeepDamagedFile(path, "it " + read.reason);
        return saveAllowed_ ? UserDataLoad::KeptAside : UserDataLoad::Unreadable;
    }
    if (!read.ok()) {
        // Nothing was read, so nothing says the file is bad: it may be the player's progress
        // behind a passing fault. It stays as it is, and no save replaces it this run.
        saveAllowed_ = false;
        engine::Log::Warning("progress file " + path + " " + read.reason +
                             "; playing on the defaults without saving, so the file stays as it is");
        engine::Notice::Show("Progress could not be read (" + ReadCause(read) + "); this game will not be saved");
        return UserDataLoad::Unreadable;
    }
    std::string* bytes = &read.bytes;
    auto decoded = DecodeUserData(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    if (!decoded) {
        KeepDamagedFile(path, decoded.ErrorMessage());
        return saveAllowed_ ? UserDataLoad::KeptAside : UserDataLoad::Unreadable;
    }
    UserData& stored = decoded.Value();
    if (!stored.categoryPointsAbsent) categoryPoints = std::move(stored.categoryPoints);
    if (!stored.categoryQuestionsAskedAbsent) categoryQuestionsAsked = std::move(stored.categoryQuestionsAsked);
    if (stored.credits) credits = *stored.credits;
    if (stored.showAds) showAds = *stored.showAds;
    if (stored.showRatePopupCounter) showRatePopupCounter = *stored.showRatePopupCounter;
    saveAllowed_ = true;
    return UserDataLoad::Loaded;
}

void GameDataManager::KeepDamagedFile(const std::string& path, const std::string& reason) {
    if (!world().platform()->HoldsDataFolder()) {
        // The copy that holds the folder has the file; moving it from under that copy would lose it.
        saveAllowed_ = false;
        engine::Log::Warning("progress file " + path + " is damaged (" + reason +
                             "); another copy of the game holds the data folder, so it stays as it is");
        // What a save would have told: this copy saves nothing.
        std::string cause = engine::DescribeWriteError(EBUSY);
        if (toldSaveFailures_.insert(cause).second) engine::Notice::Show("Progress could not be saved: " + cause);
        return;
    }
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    std::string aside = path + ".damaged-" + std::to_string(seconds);
    // Two damaged files within one second must not replace each other.
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = path + ".damaged-" + std::to_string(seconds) + "-" + std::to_string(n);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        saveAllowed_ = false;
        engine::Log::Warning("progress file " + path + " is damaged (" + reason + ") and cannot be kept aside (" +
                             ec.message() + "); playing on the defaults without saving, so the file stays as it is");
        engine::Notice::Show("Progress is damaged and could not be kept aside; this game will not be saved");
        return;
    }
    saveAllowed_ = true;
    engine::Log::Warning("progress file " + path + " is damaged (" + reason + "); kept it as " + aside +
                         " and started from the defaults");
    // The player's points are gone from the screen: say so, and where the old file is.
    engine::Notice::Show("Progress could not be read; the damaged file was kept as " +
                         std::filesystem::path(aside).filename().string());
}

bool GameDataManager::SaveUserData() {
    std::string path = UserDataPath();
    if (path.empty()) {
        engine::Log::Warning("progress not saved: GameDataManager on " + element()->Path() + " has no platform");
        return false;
    }
    if (!saveAllowed_) {
        engine::Log::Warning("progress not saved to " + path +
                             ": it was not loaded this run, and saving now would replace the file with defaults");
        return false;
    }
    // Both tables are marked as present even when empty, whatever the flags said before.
    progress_.categoryPointsAbsent = false;
    progress_.categoryQuestionsAskedAbsent = false;
    progress_.credits = credits;
    progress_.showAds = showAds;
    progress_.showRatePopupCounter = showRatePopupCounter;
    std::vector<uint8_t> bytes = EncodeUserData(progress_, settings::kProgressLibraryName);
    if (auto failure = world().platform()->WriteFile(path, bytes)) {
        engine::Log::Warning("progress not saved (" + failure->message + "); the previous file is kept");
        // Told once per cause; every later save tries again.
        std::string cause = engine::DescribeWriteError(failure->error);
        // `insert` reports true only for a cause not yet in the set, so a disk that stays full
        // brings one notice, though each failed save is still logged.
        if (toldSaveFailures_.insert(cause).second) engine::Notice::Show("Progress could not be saved: " + cause);
        return false;
    }
    return true;
}

int GameDataManager::GetProgressOverall() const {
    int64_t sum = 0;  // a few hundred entries of int cannot overflow 64 bits
    for (const auto& [id, points] : categoryPoints) sum += points;
    // Limiting only the final sum matters: two entries of 2,000,000,000 already pass the 32-bit
    // limit of 2,147,483,647, and negative entries must be able to bring the total down first.
    return ClampToInt(sum);
}

// ---- gameplay properties --------------------------------------------------------------------------

std::any GameDataManager::getProperty(const std::string& key) const {
    // No table and an unknown key both give an empty `any`. Casting that to a value type throws,
    // so callers should test has_value or use the pointer form of any_cast.
    if (!currentGameplayProperties) return {};
    auto it = currentGameplayProperties->find(key);
    return it == currentGameplayProperties->end() ? std::any() : it->second;
}

void GameDataManager::setProperty(const std::string& key, std::any value) {
    // A property can be set before Start has run, but Start then begins with a fresh table and
    // drops it.
    if (!currentGameplayProperties) currentGameplayProperties.emplace();
    (*currentGameplayProperties)[key] = std::move(value);
}

}  // namespace trivium
