// A node of the content's category tree: a top-level category (a subject) or one of its levels.
// Loaded once from categories.json and never changed; screens keep pointers to these records.
#pragma once
#include <string>
#include <vector>

namespace trivium {

struct Category {
    std::string id;    // matched exactly, case-sensitive
    std::string name;  // shown to the player
    // The children: a top-level category's levels, in the order the level choice lists them.
    std::vector<Category> categories;
    int categoryPointsNeeded = 0;  // on a level: the parent's points at which it unlocks
    int mixedPointsForAnswer = 0;  // on a level: points for one correct answer
    bool mixedPointsCategory = false;
    std::string categoryImage;
    std::string categoryColor;
    // Whether the file gave a "categories" list at all (an empty one counts). The parent search
    // looks one level deeper below such a child; see GameDataManager::GetParentCategory.
    bool categoriesPresent = false;
};

// The root record of categories.json. Its "questions" are not read: questions come from their own files.
struct GameData {
    std::vector<Category> categories;
};

}  // namespace trivium
