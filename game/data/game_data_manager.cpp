#include "game/data/game_data_manager.h"

#include "game/data/utility.h"

#include <chrono>
#include <filesystem>
#include <span>

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/platform.h"
#include "game/data/content_json.h"
#include "game/data/question_files.h"
#include "game/data/user_data_file.h"
#include "game/settings.h"

namespace trivium {
namespace {

constexpr const char* kCategoriesFile = "categories.json";

const Category* FindCategory(const std::string& id, const std::vector<Category>& list) {
    for (const Category& c : list) {
        if (c.id == id) return &c;
        if (!c.categories.empty())
            if (const Category* found = FindCategory(id, c.categories)) return found;
    }
    return nullptr;
}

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
    (void)LoadUserData();
    SaveUserData();
}

// ---- content --------------------------------------------------------------------------------------

std::optional<std::string> GameDataManager::LoadJson(const std::string& filename) const {
    engine::Platform* platform = world().platform();
    if (!platform) return std::nullopt;
    return platform->ReadFile(filename);
}

std::optional<std::string> GameDataManager::LoadCategories() {
    auto text = LoadJson(ContentPath(kCategoriesFile));
    if (!text) return std::string(kCategoriesFile) + ": the file is missing or cannot be read";
    GameData data;
    if (auto error = ParseGameData(kCategoriesFile, *text, data)) return error;
    categories = std::move(data.categories);
    return std::nullopt;
}

namespace {

template <class List>
std::optional<std::string> LoadQuestionFile(const char* fileName, const std::optional<std::string>& text,
                                            std::deque<Question>& into) {
    if (!text) return std::string(fileName) + ": the file is missing or cannot be read";
    List list;
    if (auto error = ParseQuestionList(fileName, *text, list)) return error;
    for (auto& entry : list.questions) into.push_back(MakeQuestion(std::move(entry)));
    return std::nullopt;
}

}  // namespace

std::string GameDataManager::ContentPath(const char* fileName) const {
    return world().platform()->ContentFolder() + "/" + fileName;
}

std::optional<std::string> GameDataManager::LoadTextABCDQuestions(std::deque<Question>& into) {
    constexpr const char* kFile = "textAbcdQuestions.json";
    return LoadQuestionFile<TextABCDQuestionList>(kFile, LoadJson(ContentPath(kFile)), into);
}
std::optional<std::string> GameDataManager::LoadTextTrueFalseQuestions(std::deque<Question>& into) {
    constexpr const char* kFile = "textTrueFalseQuestions.json";
    return LoadQuestionFile<TextTrueFalseQuestionList>(kFile, LoadJson(ContentPath(kFile)), into);
}
std::optional<std::string> GameDataManager::LoadPickEarliestQuestions(std::deque<Question>& into) {
    constexpr const char* kFile = "pickEarliestQuestions.json";
    return LoadQuestionFile<PickEarliestQuestionList>(kFile, LoadJson(ContentPath(kFile)), into);
}
std::optional<std::string> GameDataManager::LoadArrangeEventsQuestions(std::deque<Question>& into) {
    constexpr const char* kFile = "arrangeEventsQuestions.json";
    return LoadQuestionFile<ArrangeEventsQuestionList>(kFile, LoadJson(ContentPath(kFile)), into);
}
std::optional<std::string> GameDataManager::LoadImageGuessQuestions(std::deque<Question>& into) {
    constexpr const char* kFile = "imageGuessQuestions.json";
    return LoadQuestionFile<ImageGuessQuestionList>(kFile, LoadJson(ContentPath(kFile)), into);
}
std::optional<std::string> GameDataManager::LoadImageTextABCDQuestions(std::deque<Question>& into) {
    constexpr const char* kFile = "imageTextAbcdQuestions.json";
    return LoadQuestionFile<ImageTextABCDQuestionList>(kFile, LoadJson(ContentPath(kFile)), into);
}
std::optional<std::string> GameDataManager::LoadImageTrueFalseQuestions(std::deque<Question>& into) {
    constexpr const char* kFile = "imageTrueFalseQuestions.json";
    return LoadQuestionFile<ImageTrueFalseQuestionList>(kFile, LoadJson(ContentPath(kFile)), into);
}

std::optional<std::string> GameDataManager::LoadQuestions() {
    std::deque<Question> loaded;
    for (auto loader : {&GameDataManager::LoadTextABCDQuestions, &GameDataManager::LoadTextTrueFalseQuestions,
                        &GameDataManager::LoadPickEarliestQuestions, &GameDataManager::LoadArrangeEventsQuestions,
                        &GameDataManager::LoadImageGuessQuestions, &GameDataManager::LoadImageTextABCDQuestions,
                        &GameDataManager::LoadImageTrueFalseQuestions})
        if (auto error = (this->*loader)(loaded)) return error;
    questions = std::move(loaded);
    return std::nullopt;
}

engine::Picture GameDataManager::LoadJPG(const std::string& filename) {
    engine::Platform* platform = CurrentPlatform();
    std::string shown = "question picture \"" + filename + "\"";
    if (!platform) {
        engine::Log::Warning(shown + " asked for with no platform running; showing a placeholder");
        return engine::MakePlaceholderPicture();
    }
    if (!engine::IsSafeRelativePath(filename)) {
        engine::Log::Warning(shown + " is not a path inside the content folder; showing a placeholder");
        return engine::MakePlaceholderPicture();
    }
    auto bytes = platform->ReadFile(platform->ContentFolder() + "/" + filename);
    if (!bytes) {
        engine::Log::Warning(shown + " is missing from the content folder; showing a placeholder");
        return engine::MakePlaceholderPicture();
    }
    engine::Picture picture = platform->DecodePicture(*bytes);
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
    if (!platform->FileExists(path)) {
        saveAllowed_ = true;
        return UserDataLoad::NoFile;
    }
    auto bytes = platform->ReadFile(path);
    if (!bytes) {
        KeepDamagedFile(path, "it cannot be read");
        return saveAllowed_ ? UserDataLoad::KeptAside : UserDataLoad::Unreadable;
    }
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
        return;
    }
    saveAllowed_ = true;
    engine::Log::Warning("progress file " + path + " is damaged (" + reason + "); kept it as " + aside +
                         " and started from the defaults");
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
    progress_.categoryPointsAbsent = false;
    progress_.categoryQuestionsAskedAbsent = false;
    progress_.credits = credits;
    progress_.showAds = showAds;
    progress_.showRatePopupCounter = showRatePopupCounter;
    std::vector<uint8_t> bytes = EncodeUserData(progress_, settings::kProgressLibraryName);
    if (auto error = engine::WriteFileAtomically(path, bytes)) {
        engine::Log::Warning("progress not saved (" + *error + "); the previous file is kept");
        return false;
    }
    return true;
}

int GameDataManager::GetProgressOverall() const {
    int64_t sum = 0;  // a few hundred entries of int cannot overflow 64 bits
    for (const auto& [id, points] : categoryPoints) sum += points;
    return ClampToInt(sum);
}

// ---- gameplay properties --------------------------------------------------------------------------

std::any GameDataManager::getProperty(const std::string& key) const {
    if (!currentGameplayProperties) return {};
    auto it = currentGameplayProperties->find(key);
    return it == currentGameplayProperties->end() ? std::any() : it->second;
}

void GameDataManager::setProperty(const std::string& key, std::any value) {
    if (!currentGameplayProperties) currentGameplayProperties.emplace();
    (*currentGameplayProperties)[key] = std::move(value);
}

}  // namespace trivium
