// One slot of the arrange-events panel: holds at most one event button and sounds when it is
// filled, or when a new button pushes the one it held out. A tap on it places the lifted event.
#pragma once
#include "engine/audio/audio_device.h"
#include "engine/core/behaviour.h"
#include "engine/ui/pointer.h"

namespace engine {
class Element;
}

namespace trivium {

class ArrangeEventsController;

class ArrangeEventsAnswerPlace : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    // Wired in the layout; a tap hands the slot to it.
    ArrangeEventsController* controller = nullptr;
    engine::AudioClipRef FillSound;
    engine::AudioClipRef UnfillSound;

    // Takes `answerButton`: a button held before is pushed out (UnfillSound), else FillSound.
    void FillAnswerButton(engine::Element* answerButton);
    void Unfill() { answerButtonFilled = nullptr; }
    engine::Element* GetAnswerButtonFilled() const { return answerButtonFilled; }
    void OnPointerClick(const engine::PointerEvent& e) override;

private:
    void PlayOnce(const engine::AudioClipRef& clip);

    engine::Element* answerButtonFilled = nullptr;
};

}  // namespace trivium
