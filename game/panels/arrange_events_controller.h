// The arrange-events panel: four events dealt in random order onto draggable buttons, four slots
// to drop them on, and a verdict as soon as every slot holds one (one retry on a first showing).
// The question text is fixed in the layout; the content supplies only the events. Taps place events
// too: a tap lifts an event, a tap on a slot (or on the event in it) puts it there. From the
// keyboard, key N lifts the event of home row N, then 1 to 4 places it.
#pragma once
#include <array>
#include <cstdint>

#include "engine/core/element.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "game/panels/true_false_controller.h"

namespace trivium {

class ArrangeEventsController : public TrueFalseController {
public:
    static constexpr int kEvents = 4;
    // A drop fills a slot whose position lies strictly closer than this.
    static constexpr float kDropDistance = 80;

    engine::Image* CategoryImage = nullptr;
    engine::Element* QuestionCircle = nullptr;
    // Button i carries an ArrangeEventsAnswerButton; i is its home row.
    std::array<engine::Element*, kEvents> AnswerButtons{};
    // Slot i carries an ArrangeEventsAnswerPlace and takes the event at position i + 1.
    std::array<engine::Element*, kEvents> AnswerPlaces{};
    const Question* currentQuestion = nullptr;

    void ShowQuestion(const Question& question) override;
    // Slots pop in at once, then the buttons of rows 0 to 3 at 0.2, 0.3, 0.4 and 0.5 s.
    engine::Routine SetupButtons();
    // Fills every slot within reach of the released button, testing them in order.
    void DropAnswerButton(engine::Element* answerButton);
    void FillAnswerPlace(engine::Element* answerPlace, engine::Element* answerButton);
    // Judges once all four slots hold a button, by the texts they show.
    void CheckAnswer();
    void Correct() override;
    void Wrong() override;

    // After the drop test of a released button: a tap lifts it, or puts it down when it was
    // lifted, or places the lifted one in the slot it lies in; a drag ends any lift of it.
    void ReleasedAnswerButton(engine::Element* answerButton, bool tap);
    // A tap on a slot: the lifted event goes there, as a drop would.
    void TappedAnswerPlace(engine::Element* answerPlace);
    // The lifted event, or nullptr.
    engine::Element* liftedButton() const { return lifted_; }
    bool OnKey(const engine::KeyEvent& e) override;

private:
    int32_t answerTrials = 0;
    const Question* previousQuestion = nullptr;
    engine::Element* lifted_ = nullptr;

    void Lift(engine::Element* answerButton);
    void PlaceLifted(engine::Element* answerPlace);
};

}  // namespace trivium
