// The rate prompt of the game scene: now and then, at the end of a round, it asks whether the
// player likes the game, then asks for a rating (store page) or for feedback by e-mail. The
// countdown showRatePopupCounter of the progress decides when it opens; -1 means never again.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/element.h"
#include "engine/ui/text.h"

namespace trivium {

class RatePopupController : public engine::Behaviour {
public:
    // Shown after the yes button.
    static constexpr const char* kRateQuestion = "Would you like to rate the game? It means very much to us!";
    // Font size of the feedback message.
    static constexpr int kSorryFontSize = 30;
    // Where the prompt sits, from the centre of the screen, each time Show is called.
    static constexpr engine::Vec2 kShowPosition{0, 100};
    // Rounds after an opening before the prompt opens again (the counter it sets).
    static constexpr int kRoundsBetweenPrompts = 5;

    engine::Text* QuestionText = nullptr;
    engine::Element* LikeButtonsPanel = nullptr;
    engine::Element* RateButtonsPanel = nullptr;
    engine::Element* SorryButtonsPanel = nullptr;
    engine::Element* UntouchableOverlay = nullptr;

    // Counts the round end down; opens the prompt when the counter is 0. Returns true if it opened.
    bool Show();
    void OnClickLikeYes();
    void OnClickLikeNo();
    // The closing buttons; each works once per opening and does nothing while the prompt is closed.
    void OnClickRateYes();
    void OnClickRateLater();
    void OnClickRateNever();
    void OnClickClose();
    // The back key while the prompt is open: "Later", whichever panel it shows. False when closed.
    bool CloseOnBack();

    // The feedback message with the feedback e-mail address.
    static std::string SorryText();
    // The app's store page.
    static std::string StoreLink();

private:
    void Close();
    // Sets the counter to -1 and saves at once, so a player who said no is never asked again
    // even if the game is closed before the next round ends.
    void NeverAgain();
    void Play(const char* state);
    static void SetShown(engine::Element* element, bool shown);

    // From an opening Show until a closing button; the shrinking prompt stays in reach of a quick
    // second tap, which must not close it (or open the store) again.
    bool open_ = false;
};

}  // namespace trivium
