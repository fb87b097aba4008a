// The single long-lived data object: the read-only content (category tree, master question list,
// question pictures), the player's progress with its file, and the in-memory gameplay properties.
// It survives scene loads; a copy made when the menu scene loads again removes itself at once.
// Put it on a root element of its own: the whole root it sits under is kept across scene loads.
#pragma once
#include <any>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ordered_map.h"
#include "engine/core/picture.h"
#include "game/data/category.h"
#include "game/data/content_store.h"
#include "game/data/question.h"
#include "game/data/user_data.h"

namespace trivium {

class GameDataManager : public engine::Behaviour {
    // The stored record; the two progress maps below are its maps, so a save writes the live maps.
    UserData progress_;

public:
    // The single instance; nullptr until the first manager has awoken, and again once it is destroyed.
    inline static GameDataManager* Instance = nullptr;

    // The top level of the category tree, in file order. Never changed after loading.
    std::vector<Category> categories;
    // Every question of the seven files, file by file in load order. Records never move.
    std::deque<Question> questions;

    // Points per top-level category id.
    engine::OrderedMap<std::string, int>& categoryPoints = progress_.categoryPoints;
    // Per level id, the uuids answered correctly since its questions were last all used up.
    // The round changes these lists in place; references to them stay valid.
    engine::OrderedMap<std::string, std::vector<std::string>>& categoryQuestionsAsked =
        progress_.categoryQuestionsAsked;
    int credits = 100;
    bool showAds = true;
    int showRatePopupCounter = 2;

    // The category of that id anywhere in the tree (depth first, file order), or nullptr.
    const Category* GetCategory(const std::string& categoryId) const;
    // The same over `categoriesToCheck` and everything below it.
    static const Category* GetCategory(const std::string& categoryId, const std::vector<Category>& categoriesToCheck);
    // The category whose children hold one with the id of `category`, searched from the single
    // instance's top level; nullptr for a top-level id or an unknown one.
    const Category* GetParentCategory(const Category& category) const;
    // The same over `availableCategories`. Below a child that has a children list (even an empty
    // one) the search goes one level deeper before it looks at that child's later siblings.
    static const Category* GetParentCategory(const Category& category, const std::vector<Category>& availableCategories);

    // The picture of an image question: `filename` inside the content folder, decoded by the
    // platform. A missing, undecodable or unsafe name (absolute, "..") gives a placeholder
    // picture and a warning. Pair with engine::DestroyPicture before the next picture is loaded.
    static engine::Picture LoadJPG(const std::string& filename);

    // Writes the progress to userData.dat atomically. Returns false, with a warning and the old
    // file left as it was, when it cannot be written, or when the progress was never loaded (so
    // a start-up that stopped early cannot overwrite the player's file with defaults).
    bool SaveUserData();
    // The sum of categoryPoints; 0 when empty.
    int GetProgressOverall() const;

    // The gameplay property under `key`; an empty std::any (none) when the bag does not exist yet,
    // the key was never set or it was set to none.
    std::any getProperty(const std::string& key) const;
    // The property as a T, or none when it is none or holds another type. For a pointer to const
    // T, a stored pointer to non-const T is accepted too.
    template <class T>
    std::optional<T> getProperty(const std::string& key) const {
        std::any value = getProperty(key);
        if (const T* v = std::any_cast<T>(&value)) return *v;
        if constexpr (std::is_pointer_v<T>) {
            using Mutable = std::remove_const_t<std::remove_pointer_t<T>>*;
            if (const Mutable* v = std::any_cast<Mutable>(&value)) return *v;
        }
        return std::nullopt;
    }
    // Sets `key` to `value` (an empty std::any is none), creating the bag if it does not exist yet.
    void setProperty(const std::string& key, std::any value);

    // The path of userData.dat in the per-user data folder; empty without a platform.
    std::string UserDataPath() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend struct GameDataManagerAccess;  // benchmarks and tests reach the private loaders

    enum class UserDataLoad { NoFile, Loaded, KeptAside, Unreadable };

    // Each returns none on success or the message for Platform::Fatal, leaving its target as it was.
    std::optional<std::string> LoadCategories();
    std::optional<std::string> LoadQuestions();
    std::optional<std::string> LoadTextABCDQuestions(std::deque<Question>& into, ContentStore& store);
    std::optional<std::string> LoadTextTrueFalseQuestions(std::deque<Question>& into, ContentStore& store);
    std::optional<std::string> LoadPickEarliestQuestions(std::deque<Question>& into, ContentStore& store);
    std::optional<std::string> LoadArrangeEventsQuestions(std::deque<Question>& into, ContentStore& store);
    std::optional<std::string> LoadImageGuessQuestions(std::deque<Question>& into, ContentStore& store);
    std::optional<std::string> LoadImageTextABCDQuestions(std::deque<Question>& into, ContentStore& store);
    std::optional<std::string> LoadImageTrueFalseQuestions(std::deque<Question>& into, ContentStore& store);
    template <class List>
    std::optional<std::string> LoadQuestionFile(const char* fileName, std::deque<Question>& into, ContentStore& store) const;
    // The whole text of the content file `filename` (a name in the content folder), or none with
    // the start-up message naming the file and what is wrong with it in `problem`.
    std::optional<std::string> LoadJson(const std::string& filename, std::string& problem) const;
    // Resets the progress to the defaults and reads userData.dat over them. A file whose bytes
    // cannot be decoded is renamed to userData.dat.damaged-<unix time> first, so no save
    // overwrites it; one that cannot be read at all is left as it is, and nothing is saved.
    UserDataLoad LoadUserData();
    void KeepDamagedFile(const std::string& path, const std::string& reason);

    std::optional<std::unordered_map<std::string, std::any>> currentGameplayProperties;
    // The texts and tables of `questions`.
    ContentStore questionStore_;
    // Saving is allowed once the progress has been loaded (or there was none to load) and the
    // file on disk is safe to replace.
    bool saveAllowed_ = false;
    // The causes of failed saves the player has been told of this run: each is told once.
    std::set<std::string> toldSaveFailures_;
};

}  // namespace trivium
