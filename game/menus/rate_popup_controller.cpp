/*
 * Leads the player through the prompt's panels and keeps its schedule in showRatePopupCounter of
 * GameDataManager. Show opens the prompt at 0 and sets the counter to 5; a rating or a refusal
 * sets it to -1, which rules out further openings. open_ rises in Show and falls in Close, and the
 * closing buttons test it first.
 */
#include "game/menus/rate_popup_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/data/game_data_manager.h"
#include "game/menus/store_links.h"
#include "game/services/sound_manager.h"
#include "game/settings.h"

namespace trivium {

std::string RatePopupController::SorryText() {
    return "We're very sorry to hear that!\n\nPlease let us know what we can improve. It's very important to us!\n\n" +
           std::string(settings::kFeedbackEmail);
}

std::string RatePopupController::StoreLink() { return StorePageLink(settings::kPackageIdentifier); }

void RatePopupController::SetShown(engine::Element* element, bool shown) {
    // A panel that isn't wired is skipped, so the callers needn't check.
    if (element) element->SetActive(shown);
}

void RatePopupController::Play(const char* state) {
    if (auto* animator = element()->Get<engine::Animator>()) animator->Play(state);
}

bool RatePopupController::Show() {
    element()->rect.anchoredPosition = kShowPosition;
    GameDataManager* data = GameDataManager::Instance;
    if (!data) {
        engine::Log::Warning("RatePopupController on " + element()->Path() +
                             ": no GameDataManager; start the game from the menu scene");
        return false;
    }
    // After an opening the counter is 5: the next five calls bring it to 0 without opening, and
    // the sixth opens. The call that takes it from 1 to 0 still returns false.
    if (data->showRatePopupCounter >= 1) {
        --data->showRatePopupCounter;
        return false;
    }
    if (data->showRatePopupCounter < 0) return false;
    // Each panel is set explicitly, since an earlier opening may have ended on the rate or sorry
    // panel.
    SetShown(UntouchableOverlay, true);
    SetShown(LikeButtonsPanel, true);
    SetShown(RateButtonsPanel, false);
    SetShown(SorryButtonsPanel, false);
    Play("enlarge");
    open_ = true;
    data->showRatePopupCounter = kRoundsBetweenPrompts;
    return true;
}

void RatePopupController::OnClickLikeYes() {
    SoundManager::Click();
    if (QuestionText) QuestionText->SetText(kRateQuestion);
    SetShown(LikeButtonsPanel, false);
    SetShown(RateButtonsPanel, true);
}

void RatePopupController::OnClickLikeNo() {
    SoundManager::Click();
    if (QuestionText) {
        QuestionText->SetText(SorryText());
        QuestionText->fontSize = kSorryFontSize;
    }
    SetShown(LikeButtonsPanel, false);
    SetShown(SorryButtonsPanel, true);
    // Saved as soon as the player says no, while the prompt stays open with the feedback message;
    // how it is closed afterwards no longer matters to the schedule.
    NeverAgain();
}

void RatePopupController::OnClickRateYes() {
    if (!open_) return;
    SoundManager::Click();
    if (engine::Platform* platform = world().platform()) platform->OpenLink(StoreLink());
    Close();
    NeverAgain();
}

void RatePopupController::OnClickRateLater() {
    if (!open_) return;
    SoundManager::Click();
    // The counter isn't touched, so the 5 set by Show stands and the prompt comes back.
    Close();
}

void RatePopupController::OnClickRateNever() {
    if (!open_) return;
    SoundManager::Click();
    Close();
    NeverAgain();
}

void RatePopupController::OnClickClose() {
    if (!open_) return;
    SoundManager::Click();
    // Leaves the counter as it is: -1 after a no to the first question, otherwise the 5 from Show.
    Close();
}

bool RatePopupController::CloseOnBack() {
    if (!open_) return false;
    // Taking the "Later" path means a -1 already set by the sorry panel survives the back key.
    OnClickRateLater();
    return true;
}

void RatePopupController::Close() {
    open_ = false;
    SetShown(UntouchableOverlay, false);
    Play("shrink");
}

void RatePopupController::NeverAgain() {
    GameDataManager* data = GameDataManager::Instance;
    if (!data) return;
    data->showRatePopupCounter = -1;
    data->SaveUserData();
}

}  // namespace trivium
