// The strip at the top of the game scene that says where the player stands in the round: the
// question number of the count ("3/8"), the round's points and the credits, kept up to date. It is
// shown only while a round has a question, and takes no taps.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace trivium {

class GameController;

class RoundStatusBar : public engine::Behaviour {
public:
    // The texts' size, and the least a long number shrinks to so that it keeps to its cell.
    static constexpr int kFontSize = 30;
    static constexpr int kMinFontSize = 8;
    GameController* gameController = nullptr;
    // Shown while a round runs; holds the three texts.
    engine::Element* Content = nullptr;
    engine::Text* QuestionText = nullptr;
    engine::Text* ScoreText = nullptr;
    engine::Text* CreditsText = nullptr;

protected:
    void Update() override;
};

}  // namespace trivium
