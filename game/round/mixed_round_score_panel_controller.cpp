/*
 * Turns a finished round's result into the score panel's texts, bar and buttons. Setup compares
 * the parent category's stored points with what the given level needs, and keeps that level only
 * if it is reached. The kept level later decides whether the next button announces it or starts
 * another round.
 */
#include "game/round/mixed_round_score_panel_controller.h"

#include <string>

#include "game/data/game_data_manager.h"
#include "game/data/utility.h"
#include "game/round/game_controller.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "game/round/mixed_round_colors.h"
#include "game/services/sound_manager.h"

namespace trivium {

void MixedRoundScorePanelController::Setup(int pointsScored, int pointsTotal, const Category* mixedPointsCategory,
                                           const Category* nextCategory) {
    // The panel serves round after round, so the level, the button text and the menu button are
    // reset first; a level left from before would be announced again.
    categoryUnlocked = nullptr;
    if (NextButtonText) NextButtonText->SetText("Play again");
    if (MenuButton) MenuButton->SetActive(true);

    std::string nextLevel;
    if (nextCategory) {
        // A parent category with no entry yet counts as 0 points.
        int stored = 0;
        if (GameDataManager* data = GameDataManager::Instance; data && mixedPointsCategory)
            if (auto it = data->categoryPoints.find(mixedPointsCategory->id); it != data->categoryPoints.end())
                stored = it->second;
        const int needed = nextCategory->categoryPointsNeeded;
        // With 50 needed, 35 stored reads "15 more points to unlock", while exactly 50 counts as
        // unlocked.
        if (stored < needed) {
            nextLevel = std::to_string(ClampedSub(needed, stored)) + " more points to unlock " + nextCategory->name;
        } else {
            categoryUnlocked = nextCategory;
            nextLevel = std::string("<color=") + kSuccessColor + "> " + nextCategory->name + " unlocked!</color>";
            if (NextButtonText) NextButtonText->SetText("Next");
            if (MenuButton) MenuButton->SetActive(false);
        }
    }
    if (NextLevelText) NextLevelText->SetText(nextLevel);

    const char* scoreColor = kFailureColor;
    if (RoundScoreSlider) {
        engine::Element* fill = RoundScoreSlider->element()->GetChild(1);
        // At zero the fill is hidden and the slider keeps its old values unseen, so a round of 0
        // out of 0 sets no maximum of 0.
        if (fill) fill->SetActive(pointsScored != 0);
        if (pointsScored != 0) {
            RoundScoreSlider->maxValue = static_cast<float>(pointsTotal);
            RoundScoreSlider->SetValue(static_cast<float>(pointsScored));
        }
    }
    if (pointsScored != 0) scoreColor = kSuccessColor;
    if (RoundScoreText)
        RoundScoreText->SetText(std::string("Score: <color=") + scoreColor + "> " + std::to_string(pointsScored) +
                                "</color> / " + std::to_string(pointsTotal));
}

void MixedRoundScorePanelController::OnClickNext() {
    if (!GameplayMixedRoundController) return;
    GameplayMixedRoundController->SetupLayout();
    if (categoryUnlocked) {
        GameplayMixedRoundController->NewUnlocked(categoryUnlocked);
        return;
    }
    // The panels are already hidden here, so if no question set can be made, the menu is the way
    // on.
    if (GameplayMixedRoundController->SetupQuestionSet())
        GameplayMixedRoundController->NextQuestion();
    else if (GameController)
        GameController->GoToMenu();
}

void MixedRoundScorePanelController::OnClickMenu() {
    SoundManager::Click();
    if (GameController) GameController->GoToMenu();
}

}  // namespace trivium
