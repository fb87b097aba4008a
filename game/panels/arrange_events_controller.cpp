/*
 * Deals a question's events onto shuffled buttons, then judges the arrangement whenever a button
 * lands in a slot. Drags arrive through DropAnswerButton and taps through ReleasedAnswerButton or
 * TappedAnswerPlace; both routes meet in FillAnswerPlace followed by CheckAnswer. A filled slot
 * and its button each record the other, and the verdict is read from the slots' side. At most one
 * button is lifted at a time, and that decides what the next tap or digit key means.
 */
#include "game/panels/arrange_events_controller.h"

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/data/properties.h"
#include "game/data/utility.h"
#include "game/panels/arrange_events_answer_button.h"
#include "game/panels/arrange_events_answer_place.h"
#include "game/round/game_controller.h"

namespace trivium {
namespace {
// In the right order: slot i must end up showing the text stored under key i.
constexpr std::array<const char*, ArrangeEventsController::kEvents> kEventKeys{"event1", "event2", "event3", "event4"};

// A missing element or animator is skipped silently, so a gap in the layout costs only the
// animation.
void Play(engine::Element* e, const char* state) {
    if (!e) return;
    if (auto* animator = e->Get<engine::Animator>()) animator->Play(state);
}
}  // namespace

void ArrangeEventsController::ShowQuestion(const Question& question) {
    // Only the address is kept and CheckAnswer reads through it later, so the question must
    // outlive its time on the panel.
    currentQuestion = &question;
    Lift(nullptr);
    // perm[k] is the button, and so the home row, that gets event k. With {2, 0, 3, 1}, "event1"
    // goes to button 2 in row 2 and "event2" to button 0 in row 0.
    std::array<int, kEvents> perm{0, 1, 2, 3};
    Utility::ShuffleList(perm);
    for (int k = 0; k < kEvents; ++k) {
        engine::Element* e = AnswerButtons[static_cast<size_t>(perm[static_cast<size_t>(k)])];
        auto* button = e ? e->Get<ArrangeEventsAnswerButton>() : nullptr;
        if (!button) {
            engine::Log::Warning("ArrangeEventsController on " + element()->Path() +
                                 ": AnswerButtons needs four elements with an ArrangeEventsAnswerButton; fix the layout");
            continue;
        }
        button->Setup(perm[static_cast<size_t>(k)],
                      std::string(GetText(question.answer.properties, kEventKeys[static_cast<size_t>(k)]).value_or("")));
    }
    Play(QuestionCircle, "enlarge");
    // Hidden before the routine starts, so that each button stays out of sight until its turn to
    // enlarge.
    for (engine::Element* e : AnswerButtons) Play(e, "not-visible");
    StartRoutine(SetupButtons());
    // One retry is granted unless the same Question object, compared by address, was also the last
    // one shown; then a wrong answer is final.
    answerTrials = 1;
    if (&question == previousQuestion) answerTrials = 0;
    previousQuestion = &question;
}

engine::Routine ArrangeEventsController::SetupButtons() {
    for (engine::Element* e : AnswerPlaces) Play(e, "enlarge");
    co_await engine::Wait(0.2);
    Play(AnswerButtons[0], "enlarge");
    for (size_t i = 1; i < AnswerButtons.size(); ++i) {
        co_await engine::Wait(0.1);
        Play(AnswerButtons[i], "enlarge");
    }
}

void ArrangeEventsController::DropAnswerButton(engine::Element* answerButton) {
    for (engine::Element* place : AnswerPlaces) {
        if (!place) continue;
        // Each slot is tested from where the button is now, so a fill moves later tests along.
        if (engine::Distance(answerButton->rect.anchoredPosition, place->rect.anchoredPosition) < kDropDistance) {
            FillAnswerPlace(place, answerButton);
            CheckAnswer();
        }
    }
}

// Both components are looked up before anything changes, so a layout error leaves button and slot
// as they were.
void ArrangeEventsController::FillAnswerPlace(engine::Element* answerPlace, engine::Element* answerButton) {
    auto* button = answerButton->Get<ArrangeEventsAnswerButton>();
    auto* place = answerPlace->Get<ArrangeEventsAnswerPlace>();
    if (!button || !place) {
        engine::Log::Warning("ArrangeEventsController on " + element()->Path() +
                             ": a slot or button lacks its component; fix the panel layout");
        return;
    }
    answerButton->rect.anchoredPosition = answerPlace->rect.anchoredPosition;
    button->FillAnswerPlace(answerPlace);
    place->FillAnswerButton(answerButton);
}

// Compares texts, not buttons, so two events with equal text may swap slots. The first empty slot
// ends the check without a verdict, and an event missing from the content counts as an empty text
// on both sides.
void ArrangeEventsController::CheckAnswer() {
    if (!currentQuestion) return;
    std::array<std::string, kEvents> shown;
    for (size_t i = 0; i < AnswerPlaces.size(); ++i) {
        auto* place = AnswerPlaces[i] ? AnswerPlaces[i]->Get<ArrangeEventsAnswerPlace>() : nullptr;
        engine::Element* held = place ? place->GetAnswerButtonFilled() : nullptr;
        if (!held) return;
        auto* button = held->Get<ArrangeEventsAnswerButton>();
        shown[i] = button ? button->GetAnswerText() : std::string();
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != GetText(currentQuestion->answer.properties, kEventKeys[i]).value_or("")) {
            Wrong();
            return;
        }
    }
    Correct();
}

// Passing nullptr just puts the current one down. The old button loses its raised look before the
// new one gains it.
void ArrangeEventsController::Lift(engine::Element* answerButton) {
    if (lifted_ == answerButton) return;
    if (lifted_)
        if (auto* old = lifted_->Get<ArrangeEventsAnswerButton>()) old->SetLifted(false);
    lifted_ = answerButton;
    if (lifted_)
        if (auto* now = lifted_->Get<ArrangeEventsAnswerButton>()) now->SetLifted(true);
}

void ArrangeEventsController::PlaceLifted(engine::Element* answerPlace) {
    // Kept in a local because Lift(nullptr) clears lifted_.
    engine::Element* moving = lifted_;
    auto* button = moving ? moving->Get<ArrangeEventsAnswerButton>() : nullptr;
    if (!button) return;
    Lift(nullptr);
    // Frees the slot it came from; otherwise that slot would still count as filled in CheckAnswer.
    button->LeaveAnswerPlace();
    FillAnswerPlace(answerPlace, moving);
    CheckAnswer();
}

void ArrangeEventsController::ReleasedAnswerButton(engine::Element* answerButton, bool tap) {
    if (!tap) {
        if (answerButton == lifted_) Lift(nullptr);  // dragged away: no longer waiting for a slot
        return;
    }
    auto* button = answerButton->Get<ArrangeEventsAnswerButton>();
    if (!button) return;
    if (answerButton == lifted_) {
        Lift(nullptr);
    } else if (lifted_ && button->GetAnswerPlaceFilled()) {
        // The tapped event's slot is the target, so the lifted event takes it and pushes the
        // tapped one out.
        PlaceLifted(button->GetAnswerPlaceFilled());
    } else {
        Lift(answerButton);
    }
}

void ArrangeEventsController::TappedAnswerPlace(engine::Element* answerPlace) {
    if (lifted_ && answerPlace) PlaceLifted(answerPlace);
}

bool ArrangeEventsController::OnKey(const engine::KeyEvent& e) {
    const int digit = engine::KeyDigit(e);
    if (digit < 1 || digit > kEvents) return false;
    // Key 3 with nothing lifted presses button 2; key 1 after that presses slot 0 or the event in
    // it.
    const size_t n = static_cast<size_t>(digit - 1);
    engine::Element* target = AnswerButtons[n];
    if (lifted_) {
        // The slot, or the event lying in it, which a tap would hit first.
        auto* place = AnswerPlaces[n] ? AnswerPlaces[n]->Get<ArrangeEventsAnswerPlace>() : nullptr;
        target = place && place->GetAnswerButtonFilled() ? place->GetAnswerButtonFilled() : AnswerPlaces[n];
    }
    world().input().Press(target);
    return true;
}

void ArrangeEventsController::Correct() {
    Controller::Correct();  // the sound; this panel reports itself
    if (!gameController) return;
    // A drop or tap before the round's result covers the panel would judge the same answer again.
    gameController->SetGameplayEnabled(false);
    gameController->Correct();
}

void ArrangeEventsController::Wrong() {
    Controller::Wrong();
    std::vector<std::string> parameters;
    // Sent only on a first showing; a repeat has answerTrials 0 and reports an empty list.
    if (answerTrials > 0) parameters.push_back("try_again");
    if (!gameController) return;
    gameController->SetGameplayEnabled(false);
    gameController->Wrong(parameters);
}

}  // namespace trivium
