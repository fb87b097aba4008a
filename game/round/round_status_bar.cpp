#include "game/round/round_status_bar.h"

#include <string>

#include "engine/core/element.h"
#include "engine/ui/layout.h"
#include "game/panels/abcd_question_view.h"
#include "game/data/game_data_manager.h"
#include "game/round/game_controller.h"
#include "game/round/gameplay_mixed_round_controller.h"

namespace trivium {

namespace {

// A stored progress file can hold points and credits of up to ten digits: they shrink to keep to
// their cell on one line rather than wrap or run out of the strip.
void SetFitted(engine::Text* text, const std::string& value) {
    if (!text || text->text() == value) return;
    text->SetText(value);
    text->wrap = false;
    const engine::Rect cell = engine::ComputeFrame(text->element()).local;
    FitFontSizeKeepingWords(*text, {cell.w, cell.h}, RoundStatusBar::kFontSize, RoundStatusBar::kMinFontSize);
}

}  // namespace

void RoundStatusBar::Update() {
    const GameplayMixedRoundController* round = gameController ? gameController->gameplayMixedRoundController : nullptr;
    const RoundStanding standing = round ? round->Standing() : RoundStanding{};
    const bool shown = standing.question > 0;
    if (Content && Content->activeSelf() != shown) Content->SetActive(shown);
    if (!shown) return;
    // An unchanged text is left alone, so polling every frame costs no new text picture.
    SetFitted(QuestionText, std::to_string(standing.question) + "/" + std::to_string(standing.questions));
    SetFitted(ScoreText, std::to_string(standing.points));
    if (GameDataManager::Instance) SetFitted(CreditsText, std::to_string(GameDataManager::Instance->credits));
}

}  // namespace trivium
