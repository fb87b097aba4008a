/*
 * Puts the unlocked level's name on the panel and has the game controller play the win sound; the
 * menu button clicks and then leaves for the menu.
 */
#include "game/round/mixed_round_new_unlocked_panel_controller.h"

#include "game/round/game_controller.h"
#include "game/services/sound_manager.h"

namespace trivium {

void MixedRoundNewUnlockedPanelController::Setup(const Category* nextCategory) {
    if (LevelNameText && nextCategory) LevelNameText->SetText(nextCategory->name);
    if (GameController) GameController->PlayWin();
}

void MixedRoundNewUnlockedPanelController::OnClickMenu() {
    SoundManager::Click();
    if (GameController) GameController->GoToMenu();
}

}  // namespace trivium
