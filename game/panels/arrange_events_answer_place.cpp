/*
 * Keeps the slot's side of the link between slot and event, and passes taps on to the controller.
 */
#include "game/panels/arrange_events_answer_place.h"

#include "engine/audio/audio_source.h"
#include "engine/core/element.h"
#include "game/panels/arrange_events_answer_button.h"
#include "game/panels/arrange_events_controller.h"

namespace trivium {

void ArrangeEventsAnswerPlace::PlayOnce(const engine::AudioClipRef& clip) {
    if (auto* source = element()->Get<engine::AudioSource>(); source && clip) source->PlayOneShot(clip);
}

void ArrangeEventsAnswerPlace::FillAnswerButton(engine::Element* answerButton) {
    if (answerButtonFilled) {
        PlayOnce(UnfillSound);
        if (auto* held = answerButtonFilled->Get<ArrangeEventsAnswerButton>()) held->Unfill();
    } else {
        PlayOnce(FillSound);
    }
    // Assigned last: the Unfill of the event held before calls back into this slot and clears the
    // pointer, which would wipe out the newcomer.
    answerButtonFilled = answerButton;
}

void ArrangeEventsAnswerPlace::OnPointerClick(const engine::PointerEvent&) {
    if (controller) controller->TappedAnswerPlace(element());
}

}  // namespace trivium
