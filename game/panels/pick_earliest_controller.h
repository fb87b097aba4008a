// The pick-earliest panel: two events on two buttons under a fixed question; the player taps the
// one that happened first. Judged and reported at once, like the true/false panels.
#pragma once
#include "engine/core/routine.h"
#include "game/panels/true_false_controller.h"

namespace engine {
class Element;
class Image;
class Text;
}  // namespace engine

namespace trivium {

class PickEarliestController : public TrueFalseController {
public:
    // The question of every pick-earliest question; the content only holds the two events.
    static constexpr const char* kQuestion = "Which came first?";
    static constexpr int kEventMaxSize = 40;
    static constexpr int kEventMinSize = 26;

    // Decoration of the layout; the panel leaves it as it is.
    engine::Image* CategoryImage = nullptr;
    // Shows kQuestion; popped in ("enlarge") for every question.
    engine::Element* QuestionCircle = nullptr;
    // Each carries a TrueFalseButton (wired to this panel) and an Animator.
    engine::Element* Button1 = nullptr;
    engine::Text* Button1Text = nullptr;
    engine::Element* Button2 = nullptr;
    engine::Text* Button2Text = nullptr;

    void ShowQuestion(const Question& question) override;
    // Pops both buttons in together ("enlarge-horizontal") 0.2 s after it is started.
    engine::Routine SetupButtons();

protected:
    // 1 or Left picks the first event, 2 or Right the second.
    engine::Element* KeyTarget(const engine::KeyEvent& e) const override;
};

}  // namespace trivium
