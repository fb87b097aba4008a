// The animation states for players who asked for less motion: each state's slides and scalings
// become a fade of the same length. What a state shows at its start and end, how long it lasts,
// and when its element is shrunk to nothing (out of reach of taps) stay as they were, so every
// timed behaviour of the game is unchanged. It changes no state in place.
#pragma once
#include "engine/anim/animation_library.h"

namespace engine {

// `state` without motion: scale tracks jump between 0 and 1 where the original is or is not shrunk
// to nothing, offsets stand at the state's resting place (the end, or for a state that moves its
// element away, the start until the last moment), and the alpha fades in or out as the element
// would have come into or left its place. A looping pulse stands still; a state without motion
// comes back as it is.
AnimationState WithoutMotion(const AnimationState& state);

}  // namespace engine
