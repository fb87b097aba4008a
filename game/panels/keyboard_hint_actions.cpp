// The hint popup, the give-up popup and the two paid hints of the letter keyboard.
#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/game_data_manager.h"
#include "game/panels/answer_keyboard_controller.h"
#include "game/panels/guess_controller.h"
#include "game/panels/keyboard_answer_button.h"
#include "game/panels/keyboard_available_button.h"
#include "game/services/sound_manager.h"

namespace trivium {
namespace {

// Takes one `letter` out of `remaining`; false when it holds none.
bool TakeLetter(std::u32string& remaining, const std::string& letter) {
    // Only the first code point of `letter` is compared. `remaining` is edited in place, so a
    // letter that appears twice can be taken twice: from "ANNA", three calls with "N" give true,
    // true, false.
    std::u32string cps = DecodeUtf8(letter);
    if (cps.empty()) return false;
    auto at = remaining.find(cps.front());
    if (at == std::u32string::npos) return false;
    remaining.erase(at, 1);
    return true;
}

// The fill-in hint's share of the letter slots: a quarter, halves to the even neighbour, at least 1.
int FillInCount(size_t length) {
    // Worked through: length 8 gives 2, 7 gives 1 + 1 = 2, 6 gives 2 because a quarter of 1 is
    // odd, and 10 stays at 2 because 2 is even. Length 2 comes to 0 here and is lifted to 1 by the
    // final max.
    const auto quarter = static_cast<int>(length / 4);
    int count = quarter;
    switch (length % 4) {
        case 2: count = quarter % 2 == 0 ? quarter : quarter + 1; break;
        case 3: count = quarter + 1; break;
        default: break;
    }
    return std::max(count, 1);
}

// The balance; nullptr (with the fix logged) when no data manager runs.
GameDataManager* Bank(const engine::Element* keyboard) {
    if (!GameDataManager::Instance)
        engine::Log::Warning("AnswerKeyboardController on " + keyboard->Path() +
                             ": no GameDataManager, so no credits; start the game from the menu scene");
    return GameDataManager::Instance;
}

// True while the popup plays its way out: its buttons are still under the finger for that time,
// and a second tap of a double tap must not buy the hint again.
bool Closing(const engine::Element* popup) {
    // With no popup or no Animator the answer is false, so the hint goes ahead.
    auto* animator = popup ? popup->Get<engine::Animator>() : nullptr;
    return animator && animator->currentState() == "shrink";
}

}  // namespace

void AnswerKeyboardController::OnClickHint() {
    SoundManager::Click();
    GameDataManager* bank = Bank(element());
    // The balance is read afresh at every opening and shown as 0 without a data manager.
    if (HintPopupCreditsText) HintPopupCreditsText->SetText("Your credits: " + std::to_string(bank ? bank->credits : 0));
    PlayOn(HintPopup, "enlarge");
    // The two popups replace each other: opening one puts the other straight to "not-visible",
    // without its "shrink".
    PlayOn(GiveUpPopup, "not-visible");
}

void AnswerKeyboardController::OnClickHintCancel() {
    SoundManager::Click();
    PlayOn(HintPopup, "shrink");
}

void AnswerKeyboardController::OnClickGiveUp() {
    SoundManager::Click();
    PlayOn(GiveUpPopup, "enlarge");
    PlayOn(HintPopup, "not-visible");
}

void AnswerKeyboardController::OnClickGiveUpCancel() {
    SoundManager::Click();
    PlayOn(GiveUpPopup, "shrink");
}

void AnswerKeyboardController::OnClickGiveUpConfirm() {
    // Giving up counts as a wrong answer and takes the panel's virtual Wrong. The popup shrinks
    // whether or not there is a panel to tell.
    if (guessController)
        guessController->Wrong();
    else
        engine::Log::Warning("AnswerKeyboardController on " + element()->Path() +
                             ": no guessController to give up to; the image-guess panel sets it when first shown");
    PlayOn(GiveUpPopup, "shrink");
}

bool AnswerKeyboardController::CloseOpenPopup() {
    // One the player cannot see (under the answer's result card) leaves back to the card.
    auto open = [this](engine::Element* popup) {
        auto* animator = popup ? popup->Get<engine::Animator>() : nullptr;
        // Only "enlarge" counts as open, so a popup already playing "shrink" does not use up
        // another back press.
        return animator && popup->activeInHierarchy() && animator->currentState() == "enlarge" &&
               world().input().Reachable(popup);
    };
    // One call closes at most one popup, and the hint popup is asked first.
    if (open(HintPopup)) {
        OnClickHintCancel();
        return true;
    }
    if (open(GiveUpPopup)) {
        OnClickGiveUpCancel();
        return true;
    }
    return false;
}

void AnswerKeyboardController::OnClickHintRemoveUseless() {
    if (Closing(HintPopup)) return;
    SoundManager::Click();
    GameDataManager* bank = Bank(element());
    // Both early returns come before the charge: too few credits, or no useless letter left, costs
    // nothing and leaves the popup open.
    if (!bank || bank->credits < kRemoveUselessCost) return;
    auto candidates = GetButtonsToRemove();
    if (candidates.empty()) return;
    bank->credits -= kRemoveUselessCost;
    // A failed save keeps the charge in memory (and warns); the next save writes it.
    bank->SaveUserData();
    RemoveSomeUselessLetters(candidates);
    PlayOn(HintPopup, "shrink");
}

void AnswerKeyboardController::OnClickHintFillIn() {
    if (Closing(HintPopup)) return;
    SoundManager::Click();
    GameDataManager* bank = Bank(element());
    if (!bank || bank->credits < kFillInCost) return;
    // The charge is taken and SaveUserData called before any letter is placed, because
    // FillInSomeLetters can complete the answer and run CheckAnswer.
    bank->credits -= kFillInCost;
    bank->SaveUserData();
    FillInSomeLetters();
    PlayOn(HintPopup, "shrink");
}

std::vector<Pair<engine::Element*, std::string>> AnswerKeyboardController::GetButtonsToRemove() {
    std::vector<Pair<engine::Element*, std::string>> candidates;
    // `remaining` holds the answer's letters still waiting for a copy on the keyboard; a letter
    // that finds no match is useless. For "CAT" with A typed and C, T, A, X in the letter area,
    // the typed A uses up the only A, so the spare A and the X become candidates.
    std::u32string remaining = NormalisedAnswer();
    // Slots locked by the fill-in hint hold their letter for good: they are matched first, so a
    // spare copy typed into an earlier slot is the useless one, never the locked letter.
    for (engine::Element* e : answerButtonGameObjects) {
        auto* slot = e->Get<KeyboardAnswerButton>();
        if (slot && !slot->text().empty() && !slot->interactable()) TakeLetter(remaining, slot->text());
    }
    for (engine::Element* e : answerButtonGameObjects) {
        auto* slot = e->Get<KeyboardAnswerButton>();
        if (!slot || slot->text().empty() || !slot->interactable()) continue;
        // Only the number of copies matters here, not the position: a needed letter typed into the
        // wrong slot is kept.
        if (!TakeLetter(remaining, slot->text())) candidates.emplace_back(e, "answer");
    }
    for (engine::Element* e : availableButtonGameObjects) {
        auto* button = e->Get<KeyboardAvailableButton>();
        // A button that is not interactable is out of play, its letter already typed or removed,
        // so it must neither use up a letter of the answer nor be offered again.
        if (!button || !button->interactable()) continue;
        if (!TakeLetter(remaining, button->letter())) candidates.emplace_back(e, "available");
    }
    return candidates;
}

void AnswerKeyboardController::RemoveSomeUselessLetters(std::vector<Pair<engine::Element*, std::string>>& buttonsToRemove) {
    if (buttonsToRemove.empty()) return;
    std::vector<engine::Element*> removed;
    engine::Random random = engine::Random::FromTickCount();
    // Draws without putting back, until the limit is reached or the list runs out. The caller's
    // vector shrinks along the way.
    while (removed.size() < static_cast<size_t>(kMaxUselessRemoved) && !buttonsToRemove.empty()) {
        auto at = static_cast<size_t>(random.Range(0, static_cast<int>(buttonsToRemove.size())));
        auto& pick = buttonsToRemove[at];
        if (pick.Second == "answer") {
            // Detaching, unlike a tap on the slot, does not send the letter back to the letter
            // area, so the useless letter is gone from both places.
            if (auto* slot = pick.First->Get<KeyboardAnswerButton>()) slot->DetachAvailableButton();
        } else if (auto* button = pick.First->Get<KeyboardAvailableButton>()) {
            button->HideButton();
        }
        // `pick` refers into the vector, so its element has to be copied out before the erase
        // below.
        removed.push_back(pick.First);
        buttonsToRemove.erase(buttonsToRemove.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void AnswerKeyboardController::FillInSomeLetters() {
    const std::u32string answer = NormalisedAnswer();
    int count = FillInCount(answer.size());

    std::vector<KeyboardAnswerButton*> free, wrong;
    for (engine::Element* e : answerButtonGameObjects) {
        auto* slot = e->Get<KeyboardAnswerButton>();
        if (!slot) continue;
        // Slots that are neither empty nor wrong join no list, so a letter already in its right
        // place is left alone.
        if (IsAnswerButtonEmpty(slot))
            free.push_back(slot);
        else if (IsAnswerButtonWrong(slot, answer))
            wrong.push_back(slot);
    }
    // Without this limit the loop below would go on drawing after both lists were empty. An answer
    // of 8 letters asks for 2, but with one open slot left the count drops to 1.
    count = std::min(count, static_cast<int>(free.size() + wrong.size()));

    std::vector<KeyboardAnswerButton*> chosen;
    engine::Random random = engine::Random::FromTickCount();
    while (static_cast<int>(chosen.size()) < count) {
        // Wrong slots are used up before free ones: with a count of 2, one wrong slot and three
        // free, the wrong one is chosen first and then a random free one.
        auto& from = wrong.empty() ? free : wrong;
        auto at = static_cast<size_t>(random.Range(0, static_cast<int>(from.size())));
        chosen.push_back(from[at]);
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
    }

    for (KeyboardAnswerButton* slot : chosen) {
        // A slot's place in answerButtonGameObjects is also the index of its letter in the
        // normalised answer, so both must keep the same order.
        auto k = static_cast<size_t>(std::find(answerButtonGameObjects.begin(), answerButtonGameObjects.end(),
                                               slot->element()) -
                                     answerButtonGameObjects.begin());
        if (k >= answer.size()) continue;
        const char32_t c = answer[k];
        // The letter comes from the letter area if a copy is in play there, otherwise from a slot
        // where it stands wrongly. If neither has it, the slot stays as it was.
        if (KeyboardAvailableButton* b = GetAvailableButtonForChar(c)) {
            // The slot's old letter goes back to the letter area before the new one replaces the
            // link to it. It is interactable at once, so a later slot in this loop can use it.
            if (KeyboardAvailableButton* shown = slot->GetAvailableButton()) shown->ResetButton(0);
            slot->SetCorrectAvailableButton(b);
            b->HideButton();
        } else if (KeyboardAnswerButton* w = GetWrongAnswerButtonForChar(c, answer)) {
            if (KeyboardAvailableButton* shown = slot->GetAvailableButton()) shown->ResetButton(0);
            // The letter button is read before the reset frees the slot. It stays hidden, since
            // its letter only moves from one slot to another.
            KeyboardAvailableButton* x = w->GetAvailableButton();
            w->ResetButton();
            slot->SetCorrectAvailableButton(x);
        }
    }
    // The hint may have filled the last open slot, in which case no further tap would start the
    // check.
    if (IsAnswerComplete()) CheckAnswer();
}

KeyboardAvailableButton* AnswerKeyboardController::GetAvailableButtonForChar(char32_t character) {
    const std::string wanted = EncodeUtf8(character);
    for (engine::Element* e : availableButtonGameObjects) {
        auto* button = e->Get<KeyboardAvailableButton>();
        // The interactable test leaves out hidden buttons, whose letters are already used or
        // removed.
        if (button && button->interactable() && button->letter().find(wanted) != std::string::npos) return button;
    }
    return nullptr;
}

KeyboardAnswerButton* AnswerKeyboardController::GetWrongAnswerButtonForChar(char32_t answerLetter,
                                                                           const std::u32string& answerString) {
    const std::string wanted = EncodeUtf8(answerLetter);
    for (engine::Element* e : answerButtonGameObjects) {
        auto* slot = e->Get<KeyboardAnswerButton>();
        // The second test protects copies that are already right: for "ANNA" with N in the first
        // two slots, the first is returned and the second is left in place.
        if (slot && slot->text() == wanted && IsAnswerButtonWrong(slot, answerString)) return slot;
    }
    return nullptr;
}

}  // namespace trivium
