// The progress the save harness writes as version `n`: big enough that a save takes several
// blocks, and different for every version.
#pragma once
#include <string>

#include "game/data/user_data.h"

namespace trivium::testing_support {

inline UserData SaveVersion(long n) {
    UserData d = DefaultUserData();
    d.credits = static_cast<int>(n);
    d.categoryPoints["general"] = static_cast<int>(n * 7);
    for (int level = 0; level < 6; ++level) {
        auto& asked = d.categoryQuestionsAsked["general-" + std::to_string(level + 1)];
        for (int q = 0; q < 30; ++q) asked.push_back("uuid-" + std::to_string(level) + "-" + std::to_string(q) + "-" + std::to_string(n));
    }
    return d;
}

}  // namespace trivium::testing_support
