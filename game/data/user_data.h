#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"

namespace trivium {

// The progress kept between runs, as stored in the progress file: points per top-level category,
// the uuids answered per level, and the three settings that may hold no value.
struct UserData {
    engine::OrderedMap<std::string, int> categoryPoints;
    engine::OrderedMap<std::string, std::vector<std::string>> categoryQuestionsAsked;
    std::optional<int> credits;
    std::optional<bool> showAds;
    std::optional<int> showRatePopupCounter;
    // True when the file holds no map there (a null or missing member); the map is then empty,
    // and an absent map is written back as null.
    bool categoryPointsAbsent = false;
    bool categoryQuestionsAskedAbsent = false;

    bool operator==(const UserData&) const = default;
};

// What a first run saves: empty maps, 100 credits, advertising on, rate prompt after 2 rounds.
UserData DefaultUserData();

}  // namespace trivium
