/*
 * Polls the round on each update and copies its standing into the strip's texts, so the round need
 * not notify the bar when a number changes.
 */
#include "game/round/round_status_bar.h"

#include <string>

#include "engine/core/element.h"
#include "game/data/game_data_manager.h"
#include "game/round/game_controller.h"
#include "game/round/gameplay_mixed_round_controller.h"

namespace trivium {

void RoundStatusBar::Update() {
    const GameplayMixedRoundController* round = gameController ? gameController->gameplayMixedRoundController : nullptr;
    // A missing controller or round gives the default standing, whose question 0 hides the strip
    // just as a round before its first question does.
    const RoundStanding standing = round ? round->Standing() : RoundStanding{};
    const bool shown = standing.question > 0;
    if (Content && Content->activeSelf() != shown) Content->SetActive(shown);
    if (!shown) return;
    // SetText ignores an unchanged text, so polling every frame costs no new text picture.
    if (QuestionText) QuestionText->SetText(std::to_string(standing.question) + "/" + std::to_string(standing.questions));
    if (ScoreText) ScoreText->SetText(std::to_string(standing.points));
    if (CreditsText && GameDataManager::Instance) CreditsText->SetText(std::to_string(GameDataManager::Instance->credits));
}

}  // namespace trivium
