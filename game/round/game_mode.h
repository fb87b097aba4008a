// The gameplay modes the menu can start in the game scene, stored as an int in the gameplay
// properties ("game_mode").
#pragma once

namespace trivium {

enum class GameMode : int { MIXED_ROUND = 0 };

}  // namespace trivium
