/*
 * Turns the hint button's click into a call of UseHint and shows the player the outcome. The
 * popup's open state is not stored here: it is read back from its animator, so the state names
 * played on opening and closing must match the one CloseOnBack tests.
 */
#include "game/panels/abcd_hint_panel_controller.h"

#include <string>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/anim/animator.h"
#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/data/game_data_manager.h"
#include "game/panels/abcd_controller.h"
#include "game/panels/abcd_question_view.h"
#include "game/services/sound_manager.h"

namespace trivium {

// USED and UNKNOWN need no reaction here: UseHint has already hidden the answer, or nothing
// happened.
void ABCDHintPanelController::OnClickHint() {
    if (!ABCDController) {
        engine::Log::Warning("ABCDHintPanelController on " + element()->Path() +
                             " has no ABCDController; wire the panel in the panel layout");
        return;
    }
    HintStatus status = ABCDController->UseHint();
    if (status == HintStatus::NOT_ENOUGH_CREDIT) {
        if (SoundManager::Instance) SoundManager::Instance->PlayMenuClickSound();
        int balance = GameDataManager::Instance ? GameDataManager::Instance->credits : 0;
        if (CreditsText) CreditsText->SetText("Your credit: " + std::to_string(balance));
        PlayState(ConfirmPopup, "enlarge");
    } else if (status == HintStatus::USED_LAST) {
        PlayState(HintButton, "shrink");
    }
}

bool ABCDHintPanelController::CloseOnBack() {
    auto* animator = ConfirmPopup ? ConfirmPopup->Get<engine::Animator>() : nullptr;
    // A popup that was never opened, or is already shrinking, is not in "enlarge", so a second
    // back key is passed on instead of closing it twice.
    if (!animator || animator->currentState() != "enlarge" || !ConfirmPopup->activeInHierarchy()) return false;
    // Under the answer's result card the player does not see it: back is the card's.
    if (!world().input().Reachable(ConfirmPopup)) return false;
    OnClickClose();
    return true;
}

void ABCDHintPanelController::OnClickClose() {
    if (SoundManager::Instance) SoundManager::Instance->PlayMenuClickSound();
    PlayState(ConfirmPopup, "shrink");
}

}  // namespace trivium
