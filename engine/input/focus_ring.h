// Draws the keyboard focus: keeps its "Ring" child over the focused element's rectangle, a little
// larger, and hides it while nothing is focused or the focused element is partly clipped away. Its graphics take no taps (it turns their raycast
// off); it moves no focus itself.
#pragma once
#include "engine/core/behaviour.h"

namespace engine {

class FocusRing : public Behaviour {
public:
    // Canvas units the ring stands out of the focused element on every side.
    float margin = 8;
    // The child drawn as the ring (an Image); found by name "Ring" when left unset.
    Element* ring = nullptr;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace engine
