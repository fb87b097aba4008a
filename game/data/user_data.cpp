/*
 * Fills in only the three optional settings, so both maps stay empty but present.
 */
#include "game/data/user_data.h"

namespace trivium {

UserData DefaultUserData() {
    UserData data;
    data.credits = 100;
    data.showAds = true;
    data.showRatePopupCounter = 2;
    return data;
}

}  // namespace trivium
