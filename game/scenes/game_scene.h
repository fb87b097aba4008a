// The game scene ("GameScene"): the game controller, the mixed round with its touch cover, and one
// element per answer panel (TextABCD, TextTrueFalse, ImageGuess, ImageABCD, ImageTrueFalse,
// PickEarliest, ArrangeEvents), hidden until a question is routed to it.
#pragma once
#include <string_view>

namespace engine {
class World;
}

namespace trivium {

inline constexpr std::string_view kGameSceneName = "GameScene";

void BuildGameScene(engine::World& world);

}  // namespace trivium
