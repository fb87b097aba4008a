/*
 * Runs one multiple-choice question from its answer list to the verdict. ShowAnswers fills
 * answerButtonGameObjects, and the number keys, the hint and the feedback blink all work from that
 * list, whose positions match the question's answers. The feedback is a routine that waits between
 * its steps, so it looks a button up in the list before colouring it. The hint only shrinks a
 * wrong button and notes it in hiddenButtons; the button keeps its place in the list until
 * ClearAnswerButtons hands the set back to the pool.
 */
#include "game/panels/abcd_controller.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "game/data/game_data_manager.h"
#include "game/data/simple_object_pool.h"
#include "game/data/utility.h"
#include "game/panels/abcd_question_view.h"
#include "game/panels/text_answer_button.h"
#include "game/round/game_controller.h"
#include "game/services/sound_manager.h"

namespace trivium {

using HintStatus = ABCDHintPanelController::HintStatus;

void ABCDController::Correct() { Controller::Correct(); }

void ABCDController::Wrong() { Controller::Wrong(); }

// The old buttons go back first, so the pool can hand them out again for this question. New ones
// are appended in answer order, which the number keys rely on.
void ABCDController::ShowAnswers(const Question& question) {
    ClearAnswerButtons();
    // A question whose correct answer is not in its list gets no correct button, rather than
    // keeping the last question's (which may now be back in the pool or showing a wrong answer).
    correctButton = nullptr;
    // -1 equals no loop index, so a question without the property ends up with no correct button.
    int correctAnswer = GetInt(question.answer.properties, "correctAnswer").value_or(-1);
    TextList answers = GetTextList(question.answer.properties, "answers");
    if (answers.empty()) {
        engine::Log::Warning("ABCDController on " + element()->Path() + ": question \"" + question.uuid.str() +
                             "\" has no \"answers\" list; fix its entry in the content");
    }
    if (!answerButtonObjectPool || !answerButtonParent) {
        engine::Log::Warning("ABCDController on " + element()->Path() +
                             " has no answerButtonObjectPool or answerButtonParent; wire them in the panel layout");
        // With no answers the loop below is skipped, yet the hint state is still reset and the
        // hint button still scheduled.
        answers = {};
    }
    int count = static_cast<int>(answers.size());
    const float height = AnswerButtonHeightFor(count);
    for (int i = 0; i < count; ++i) {
        engine::Element* button = answerButtonObjectPool->GetObject();
        // A pool that gives nothing ends the list early; the buttons already placed stay in use.
        if (!button) break;
        button->SetParent(answerButtonParent, false);
        if (height > 0) button->rect.sizeDelta.y = height;  // before Setup, which fits the text to it
        answerButtonGameObjects.push_back(button);
        // Set on each button, not just the first, because a reused button may have been the first
        // one of an earlier question.
        world().input().SetMainButton(button, i == 0);
        if (auto* answerButton = button->Get<TextAnswerButton>()) {
            answerButton->Setup(std::string(answers[i]));
            answerButton->SetABCDController(this);
            answerButton->SetCorrect(i == correctAnswer);
        } else {
            engine::Log::Warning(button->Path() + " has no TextAnswerButton; add one to the answer button template");
        }
        if (i == correctAnswer) correctButton = button;
        StartRoutine(ShowAnswerButton(button, i));
    }
    // Restarts the count against kHintsPerQuestion; otherwise two removals would use up the hint
    // for later questions too.
    hiddenButtons.clear();
    if (auto* scroll = answerButtonParent ? answerButtonParent->parent()->Get<engine::ScrollView>() : nullptr)
        scroll->ScrollToTop();
    // With six answers the last button starts at 5 * 0.1 = 0.5 s, together with the hint button.
    Invoke(kHintButtonDelay, [this] { ShowHintButton(); });
}

// Shares out what the gaps leave of the area, capped at answerButtonHeight. With an area of 500, a
// spacing of 10 and a wanted height of 100, four answers could have (500 - 30) / 4 = 117.5 and
// stay at 100, while eight count as six on screen and get (500 - 50) / 6 = 75.
float ABCDController::AnswerButtonHeightFor(int count) const {
    if (answerButtonHeight <= 0 || !answerButtonParent || count < 1) return answerButtonHeight;
    // Inside a scroll view the view is measured, not the content, since the content may be taller
    // than the part on screen.
    const engine::Element* area = answerButtonParent->parent() && answerButtonParent->parent()->Get<engine::ScrollView>()
                                      ? answerButtonParent->parent()
                                      : answerButtonParent;
    const float areaHeight = engine::ComputeFrame(area).local.h;
    auto* list = answerButtonParent->Get<engine::VerticalLayoutGroup>();
    const float spacing = list ? list->spacing : 0;
    const int onScreen = std::min(count, kAnswersOnScreen);
    const float fit = (areaHeight - spacing * static_cast<float>(onScreen - 1)) / static_cast<float>(onScreen);
    return std::min(answerButtonHeight, fit);
}

engine::Routine ABCDController::ShowAnswerButton(engine::Element* button, int index) {
    // The first button pops in with the question itself, not a frame later.
    if (index > 0) co_await engine::Wait(index * kButtonInterval);
    PlayState(button, "enlarge");
}

void ABCDController::HideAnswerButton(engine::Element* button) {
    // Out of reach from the moment it is removed, not only once its shrink has played out.
    if (auto* b = button->Get<engine::Button>()) b->SetInteractable(false);
    PlayState(button, "shrink");
}

// Each button leaves the list before it is handed back, so the loop ends even when no pool is
// wired.
void ABCDController::ClearAnswerButtons() {
    while (!answerButtonGameObjects.empty()) {
        engine::Element* button = answerButtonGameObjects.front();
        answerButtonGameObjects.erase(answerButtonGameObjects.begin());
        if (answerButtonObjectPool) answerButtonObjectPool->ReturnObject(button);
    }
}

void ABCDController::ShowHintButton() { PlayState(HintButton, "enlarge"); }

void ABCDController::SetButtonColor(engine::Element* button, const engine::Color& color) {
    // The pointer is looked up before it is used: the feedback calls this after waits, when the
    // buttons may already have been cleared.
    if (!button || std::find(answerButtonGameObjects.begin(), answerButtonGameObjects.end(), button) ==
                       answerButtonGameObjects.end())
        return;
    if (auto* answerButton = button->Get<TextAnswerButton>()) answerButton->SetBackgroundColor(color);
}

// Gameplay is switched off before the first wait and not switched back on here. Without a game
// controller the blink still plays, but no verdict is reported.
engine::Routine ABCDController::GameControllerAnswer(bool correct) {
    GameController* gc = gameController;
    if (gc) gc->SetGameplayEnabled(false);
    const engine::Color buttonColor = engine::Color::White();
    const engine::Color correctColor = AnswerColor(kCorrectAnswerColor);
    if (correct) {
        co_await engine::Wait(0.5);
        if (gc) gc->Correct();
        co_return;
    }
    co_await engine::Wait(0.2);
    SetButtonColor(correctButton, correctColor);
    co_await engine::Wait(0.3);
    SetButtonColor(correctButton, buttonColor);
    co_await engine::Wait(0.3);
    SetButtonColor(correctButton, correctColor);
    co_await engine::Wait(0.6);
    if (gc) gc->Wrong({});
}

// Key 3 presses index 2. A key that is no digit, a 0, or a digit beyond the last answer returns
// false and is left to others.
bool ABCDController::OnKey(const engine::KeyEvent& e) {
    const int digit = engine::KeyDigit(e);
    if (digit < 1) return false;
    const size_t index = static_cast<size_t>(digit - 1);
    if (index >= answerButtonGameObjects.size()) return false;
    world().input().Press(answerButtonGameObjects[index]);
    return true;
}

bool ABCDController::CloseTopPopup() {
    auto* hint = element()->Get<ABCDHintPanelController>();
    return hint && hint->CloseOnBack();
}

// Starting from 25 credits, the first call leaves 15 and returns USED, the second leaves 5 and
// returns USED_LAST, and a third returns NOT_ENOUGH_CREDIT, because 5 is below the cost and that
// test comes before the limit.
HintStatus ABCDController::UseHint() {
    GameDataManager* data = GameDataManager::Instance;
    if (!data) {
        engine::Log::Warning("ABCDController on " + element()->Path() +
                             ": a hint needs the GameDataManager; start the game from the menu scene");
        return HintStatus::UNKNOWN;
    }
    if (data->credits < ABCDHintPanelController::kHintCost) return HintStatus::NOT_ENOUGH_CREDIT;
    if (static_cast<int>(hiddenButtons.size()) >= ABCDHintPanelController::kHintsPerQuestion)
        return HintStatus::UNKNOWN;

    // Every answer's position is a candidate, however many answers the question has.
    std::vector<size_t> positions(answerButtonGameObjects.size());
    std::iota(positions.begin(), positions.end(), size_t{0});
    Utility::ShuffleList(positions);
    engine::Element* chosen = nullptr;
    // Taking the first fitting button in shuffled order is a random pick that needs no retries and
    // ends when no wrong answer is left.
    for (size_t p : positions) {
        engine::Element* button = answerButtonGameObjects[p];
        if (std::find(hiddenButtons.begin(), hiddenButtons.end(), button) != hiddenButtons.end()) continue;
        auto* answerButton = button->Get<TextAnswerButton>();
        if (!answerButton || answerButton->IsCorrect()) continue;
        chosen = button;
        break;
    }
    if (!chosen) return HintStatus::UNKNOWN;

    // Everything that changes state comes after the last early return, so a refused hint costs
    // nothing.
    if (SoundManager::Instance) SoundManager::Instance->PlayMenuClickRemoveSound();
    HideAnswerButton(chosen);
    hiddenButtons.push_back(chosen);
    data->credits -= ABCDHintPanelController::kHintCost;
    // A failed save is logged by the manager; the balance goes out with the next save.
    (void)data->SaveUserData();
    // The count already includes the button just pushed.
    return static_cast<int>(hiddenButtons.size()) == ABCDHintPanelController::kHintsPerQuestion
               ? HintStatus::USED_LAST
               : HintStatus::USED;
}

}  // namespace trivium
