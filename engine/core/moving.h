// What moves from frame to frame until it comes to rest: an animator's state, a graphic's fade.
// A world steps the ones registered with it, without knowing what they move.
#pragma once

namespace engine {

class Time;

class Moving {
public:
    virtual ~Moving() = default;
    // Moves on to `time`; false once at rest (the world then stops stepping it).
    virtual bool StepMotion(const Time& time) = 0;
};

}  // namespace engine
