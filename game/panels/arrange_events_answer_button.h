// One draggable event of the arrange-events panel: it follows the finger, grows while held,
// shrinks into a slot when dropped on one and is pushed aside when another button takes its slot.
// A tap (no movement) also hands it to the panel, which lifts it for a tap on a slot.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/geometry.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"

namespace trivium {

class ArrangeEventsController;

class ArrangeEventsAnswerButton : public engine::Behaviour,
                                  public engine::IPointerDownHandler,
                                  public engine::IPointerUpHandler,
                                  public engine::IDragHandler {
public:
    static constexpr float kRowSpacing = 140;
    static constexpr engine::Vec2 kFreeSize{320, 120};
    static constexpr int kFreeTextSize = 20;
    static constexpr engine::Vec2 kHeldSize{352, 132};
    static constexpr int kHeldTextSize = 22;
    static constexpr engine::Vec2 kPlacedSize{300, 100};
    static constexpr int kPlacedTextSize = 16;
    static constexpr engine::Vec2 kPushOut{150, -50};
    // A press that moves less than this in all (canvas units) is a tap, not a drag.
    static constexpr float kTapSlop = 8;

    ArrangeEventsController* controller = nullptr;
    engine::Text* answerText = nullptr;

    // Shows `answer` and sends the button home to row `buttonIndex`.
    void Setup(int buttonIndex, const std::string& answer);
    // Out of its slot, then at (0, -140 x buttonIndex).
    void ResetButton(int buttonIndex);
    // Marks the button as placed in `answerPlace` (at the back, placed size); the caller moves it.
    void FillAnswerPlace(engine::Element* answerPlace);
    // Out of its slot (if any), to the front, pushed by (+150, -50), free size.
    void Unfill();
    // Leaves its slot (if any) where it is, without a sound or a push: it is about to be placed.
    void LeaveAnswerPlace();
    // The raised look of a lifted event, or back to the look of where it lies.
    void SetLifted(bool lifted);
    std::string GetAnswerText() const;
    engine::Element* GetAnswerPlaceFilled() const { return answerPlaceFilled; }

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    void SetLook(engine::Vec2 size, int textSize);
    // Pulls the button back so it lies wholly inside its parent's rectangle.
    void KeepInsideParent();

    engine::Element* answerPlaceFilled = nullptr;
    float pressTravel_ = 0;
};

}  // namespace trivium
