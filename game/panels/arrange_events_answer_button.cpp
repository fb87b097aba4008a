/*
 * Moves one event button between its free, held and placed looks and keeps its link to the slot it
 * lies in. A press takes the button out of its slot, a drag moves it, and the release lets the
 * controller try a drop and then sort out tap or drag. Button and slot point at each other, so
 * code that breaks the link clears the slot's side first, then its own.
 */
#include "game/panels/arrange_events_answer_button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "game/panels/arrange_events_answer_place.h"
#include "game/panels/arrange_events_controller.h"

namespace trivium {

void ArrangeEventsAnswerButton::Setup(int buttonIndex, const std::string& answer) {
    if (answerText)
        answerText->SetText(answer);
    else
        engine::Log::Warning("ArrangeEventsAnswerButton on " + element()->Path() +
                             ": no answerText; wire the event's Text in the panel layout");
    ResetButton(buttonIndex);
}

void ArrangeEventsAnswerButton::ResetButton(int buttonIndex) {
    // Unfill shifts and clamps the button, so the home position is written after it; row 2 ends at
    // y = -280.
    Unfill();
    element()->rect.anchoredPosition = {0, -kRowSpacing * static_cast<float>(buttonIndex)};
}

std::string ArrangeEventsAnswerButton::GetAnswerText() const { return answerText ? answerText->text() : std::string(); }

void ArrangeEventsAnswerButton::SetLook(engine::Vec2 size, int textSize) {
    element()->rect.sizeDelta = size;
    if (answerText) answerText->fontSize = textSize;
}

void ArrangeEventsAnswerButton::FillAnswerPlace(engine::Element* answerPlace) {
    answerPlaceFilled = answerPlace;
    element()->SetAsFirstSibling();
    SetLook(kPlacedSize, kPlacedTextSize);
}

void ArrangeEventsAnswerButton::Unfill() {
    if (answerPlaceFilled) {
        if (auto* place = answerPlaceFilled->Get<ArrangeEventsAnswerPlace>()) place->Unfill();
        answerPlaceFilled = nullptr;
    }
    element()->SetAsLastSibling();
    element()->rect.anchoredPosition = element()->rect.anchoredPosition + kPushOut;
    // Set before the clamp below, which works from sizeDelta.
    SetLook(kFreeSize, kFreeTextSize);
    KeepInsideParent();
}

// Matters when a lifted event returns to its own slot: a slot still holding it would push it out
// like any other event.
void ArrangeEventsAnswerButton::LeaveAnswerPlace() {
    if (!answerPlaceFilled) return;
    if (auto* place = answerPlaceFilled->Get<ArrangeEventsAnswerPlace>()) place->Unfill();
    answerPlaceFilled = nullptr;
}

void ArrangeEventsAnswerButton::SetLifted(bool lifted) {
    // Raised: the held size, in front, on a pale gold card, so it reads as picked up without a finger on it.
    static constexpr engine::Color kLiftedCard = engine::Color::Bytes(0xFF, 0xF1, 0xC2);
    if (auto* card = element()->Get<engine::Image>()) card->color = lifted ? kLiftedCard : engine::Color::White();
    if (lifted) {
        element()->SetAsLastSibling();
        SetLook(kHeldSize, kHeldTextSize);
    } else if (answerPlaceFilled) {
        // Lifting does not break the link, so an event lifted out of a slot's look goes back to it
        // here.
        element()->SetAsFirstSibling();
        SetLook(kPlacedSize, kPlacedTextSize);
    } else {
        SetLook(kFreeSize, kFreeTextSize);
    }
}

void ArrangeEventsAnswerButton::OnPointerDown(const engine::PointerEvent&) {
    pressTravel_ = 0;
    element()->SetAsLastSibling();
    if (answerPlaceFilled) {
        if (auto* place = answerPlaceFilled->Get<ArrangeEventsAnswerPlace>()) place->Unfill();
        answerPlaceFilled = nullptr;
    }
    SetLook(kHeldSize, kHeldTextSize);
}

void ArrangeEventsAnswerButton::OnDrag(const engine::PointerEvent& e) {
    // Sums the path, not the distance from the start: 5 units right and 5 back make 10, over
    // kTapSlop, so a drag.
    pressTravel_ += std::fabs(e.delta.x) + std::fabs(e.delta.y);
    // The pointer moves in canvas units; the button moves in its parent's units.
    engine::Vec2 scale{1, 1};
    if (engine::Element* parent = element()->parent()) scale = engine::AccumulatedScale(parent);
    // At a parent scale of 0.5 a pointer step of 30 becomes 60; near zero the division would blow
    // up, so the step is dropped.
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return;
    element()->rect.anchoredPosition = element()->rect.anchoredPosition + engine::Vec2{e.delta.x / scale.x, e.delta.y / scale.y};
}

void ArrangeEventsAnswerButton::OnPointerUp(const engine::PointerEvent&) {
    // Comes before the drop, which may replace it with the placed size.
    SetLook(kFreeSize, kFreeTextSize);
    // The drop is judged where the player let go; only a button left lying free is pulled back
    // inside, since past the panel's edge it would be out of reach for good.
    if (!controller) {
        engine::Log::Warning("ArrangeEventsAnswerButton on " + element()->Path() +
                             ": no controller; wire the panel's ArrangeEventsController in the layout");
        if (!answerPlaceFilled) KeepInsideParent();
        return;
    }
    controller->DropAnswerButton(element());
    if (!answerPlaceFilled) KeepInsideParent();
    // Comes after the drop: a tapped event left its slot on the press and needs the drop, at
    // distance 0, to put it back first.
    controller->ReleasedAnswerButton(element(), pressTravel_ < kTapSlop);
}

void ArrangeEventsAnswerButton::KeepInsideParent() {
    engine::Element* parent = element()->parent();
    if (!parent) return;
    const engine::Rect area = engine::ComputeFrame(parent).local;
    engine::RectTransform& rt = element()->rect;
    const engine::Vec2 reference{area.x + area.w * (rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x),
                                 area.y + area.h * (rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y)};
    const engine::Vec2 size = rt.sizeDelta;
    // A button larger than its parent gives lo > hi, which std::clamp does not allow; the midpoint
    // centres it instead.
    auto clamp = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) * 0.5f : std::clamp(v, lo, hi); };
    // For a parent from x = 0 to 400, anchors and pivot at 0.5 and width 320, reference.x is 200
    // and the range is -40 to 40.
    rt.anchoredPosition.x = clamp(rt.anchoredPosition.x, area.x + rt.pivot.x * size.x - reference.x,
                                  area.x + area.w - (1 - rt.pivot.x) * size.x - reference.x);
    rt.anchoredPosition.y = clamp(rt.anchoredPosition.y, area.y + rt.pivot.y * size.y - reference.y,
                                  area.y + area.h - (1 - rt.pivot.y) * size.y - reference.y);
}

}  // namespace trivium
